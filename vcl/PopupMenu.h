#pragma once

// A form's context menu: it opens where the right mouse button is released over the form or any
// of its controls, and at the focused control on the keyboard's menu key. Opening on the
// release rather than the press lets a control see the whole right click first (a picture
// button swaps its picture on press and release), and replaces the controls' own menus.

#include <QMenu>

class TPopupMenu : public QMenu {
  Q_OBJECT

public:
  // Form owns the menu.
  explicit TPopupMenu(QWidget* Form);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget* FForm;
  bool FRightClick = false; // a right press asked for the menu; it opens on the release

  bool IsOnForm(QObject* Watched) const;
};
