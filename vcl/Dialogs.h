#pragma once

// Modal message dialogs and the error box, shown through one entry point so that tests can
// answer them without blocking. Each has one "OK" button that Enter and Escape press, is centred
// on the screen, makes no sound, and breaks its text at its line breaks and wraps it at half the
// screen width. Other windows take no input while one is open; timers keep running.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

enum class TMsgDlgType { mtWarning, mtInformation, mtError };

class TMessageDialog : public QDialog {
  Q_OBJECT

public:
  TMessageDialog(TMsgDlgType Type, const QString& Title, const QString& Text);

  TMsgDlgType Type() const { return FType; }
  QString Text() const;
  QPushButton* OkButton() const { return FOkButton; }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TMsgDlgType FType;
  QLabel* FText;
  QPushButton* FOkButton;
};

// The warning ("Warning", exclamation icon) or information ("Information") dialog; returns when
// the user has closed it.
void MessageDlg(const QString& Text, TMsgDlgType Type);

// The error box: stop icon, titled with the application title, the message with its period.
void ShowErrorBox(const QString& Message);

// The message followed by a period, unless it already ends in "." or a character sorting below.
QString WithPeriod(const QString& Message);

// For tests: while set, Answer is called with each dialog once it is open and should close it;
// a dialog it leaves open is closed after it returns. An empty function restores waiting for
// the user. Returns the answer it replaces, so that a test can put it back.
using TDialogAnswer = std::function<void(TMessageDialog&)>;
TDialogAnswer SetDialogAnswer(TDialogAnswer Answer);
