#pragma once

// One record of the message dialogs a test makes the program show: while a recorder lives, each
// dialog is looked at once it is open, as a user sees it, and then answered.

#include "vcl/Dialogs.h"
#include "vcl/testing/Seams.h"

#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

// What the user saw of one dialog.
struct TDialogRecord {
  TMsgDlgType Type;
  QString Title;
  QString Text;
  QStringList Buttons;
  QRect Geometry;
  bool Modal;
  // The label that shows the text.
  QSize TextSize;
  int LineSpacing;
  Qt::TextFormat Format;
  // The class names of the other top-level windows on the screen while it was open.
  QStringList WindowsShown;
  // Whether the answer closed it.
  bool Closed;
};

class TDialogRecorder {
public:
  // Each dialog is recorded, OnDialog runs with it open, then Answer answers it: by default its
  // OK button is clicked.
  explicit TDialogRecorder(TDialogAnswer Answer = ClickOk);
  TDialogRecorder(const TDialogRecorder&) = delete;
  TDialogRecorder& operator=(const TDialogRecorder&) = delete;

  static void ClickOk(TMessageDialog& Dialog);
  // An answer that presses Key in the dialog.
  static TDialogAnswer PressKey(Qt::Key Key);

  // The dialogs' texts in the order they were shown.
  QStringList Texts() const;

  std::vector<TDialogRecord> Records;
  std::function<void()> OnDialog;

private:
  TDialogAnswer FAnswer;
  TDialogAnswerScope FScope;

  void Record(TMessageDialog& Dialog);
};
