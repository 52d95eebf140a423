/*
 * Filters the whole application's events and turns context-menu requests on its form into this
 * popup. A mouse request made while the right button is still down only sets a flag, and the
 * button's release then opens the menu; other requests open it at once.
 */
#include "vcl/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTimer>

TPopupMenu::TPopupMenu(QWidget* Form) : QMenu(Form), FForm(Form) {
  qApp->installEventFilter(this);
}

bool TPopupMenu::IsOnForm(QObject* Watched) const {
  const auto* Widget = qobject_cast<QWidget*>(Watched);
  return Widget && Widget->window() == FForm;
}

bool TPopupMenu::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::ContextMenu && IsOnForm(Watched)) {
    const auto* Request = static_cast<QContextMenuEvent*>(Event);
    // Some platforms ask on the press, others on the release.
    if (Request->reason() == QContextMenuEvent::Mouse &&
        (QApplication::mouseButtons() & Qt::RightButton))
      FRightClick = true;
    else
      popup(Request->globalPos());
    return true;
  }
  if (Event->type() == QEvent::MouseButtonRelease && FRightClick &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
    FRightClick = false;
    // Taken now, because the event no longer exists when the timer fires.
    const QPoint Where = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
    // After the control has had its release.
    QTimer::singleShot(0, this, [this, Where] { popup(Where); });
  }
  return false;
}
