/*
 * Records each message dialog while it is open and then has it answered. The constructor's scope
 * routes dialogs into Record, which stores what Look sees, runs OnDialog and calls the answer
 * function. A dialog opened by that answer enters Record again before the outer call has ended.
 */
#include "vcl/testing/DialogRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {

TDialogRecord Look(TMessageDialog& Dialog) {
  QStringList Buttons;
  for (const QPushButton* Button : Dialog.findChildren<QPushButton*>())
    Buttons << Button->text();
  QStringList WindowsShown;
  for (const QWidget* Window : QApplication::topLevelWidgets())
    if (Window != &Dialog && Window->isVisible())
      WindowsShown << QString::fromLatin1(Window->metaObject()->className());
  TDialogRecord Record{Dialog.Type(),
                       Dialog.windowTitle(),
                       Dialog.Text(),
                       Buttons,
                       Dialog.frameGeometry(),
                       QApplication::activeModalWidget() == &Dialog,
                       {},
                       0,
                       Qt::AutoText,
                       WindowsShown,
                       false};
  // The label is found by its text. Without a match the size stays unset, the line spacing 0 and
  // the format AutoText.
  for (const QLabel* Label : Dialog.findChildren<QLabel*>())
    if (Label->text() == Dialog.Text()) {
      Record.TextSize = Label->size();
      Record.LineSpacing = Label->fontMetrics().lineSpacing();
      Record.Format = Label->textFormat();
    }
  return Record;
}

} // namespace

TDialogRecorder::TDialogRecorder(TDialogAnswer Answer)
    : FAnswer(std::move(Answer)), FScope([this](TMessageDialog& Dialog) { Record(Dialog); }) {}

void TDialogRecorder::ClickOk(TMessageDialog& Dialog) {
  Dialog.OkButton()->click();
}

TDialogAnswer TDialogRecorder::PressKey(Qt::Key Key) {
  return [Key](TMessageDialog& Dialog) { QTest::keyClick(&Dialog, Key); };
}

QStringList TDialogRecorder::Texts() const {
  QStringList Result;
  for (const TDialogRecord& Record : Records)
    Result << Record.Text;
  return Result;
}

void TDialogRecorder::Record(TMessageDialog& Dialog) {
  Records.push_back(Look(Dialog));
  // An index and not a reference, because a dialog opened by OnDialog or the answer pushes a
  // record of its own, and the vector may then move its storage.
  const std::size_t Index = Records.size() - 1;
  if (OnDialog)
    OnDialog();
  FAnswer(Dialog);
  // A dialog shown by the answer itself has been recorded after this one.
  Records[Index].Closed = !Dialog.isVisible();
}
