/*
 * Builds message dialogs and runs them modally. MessageDlg picks the title, makes a TMessageDialog
 * on the stack and passes it to ShowModal, which blocks until it is closed; ShowErrorBox takes the
 * same path once the period is added. The answer function set through SetDialogAnswer is shared
 * state that ShowModal reads at each dialog.
 */
#include "vcl/Dialogs.h"

#include "vcl/Application.h"
#include "vcl/Placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

TDialogAnswer& DialogAnswer() {
  // Constructed on first use, so it is ready even if called during static initialisation. The
  // reference returned lets SetDialogAnswer replace it in place.
  static TDialogAnswer Answer;
  return Answer;
}

QStyle::StandardPixmap IconOf(TMsgDlgType Type) {
  switch (Type) {
  case TMsgDlgType::mtWarning:
    return QStyle::SP_MessageBoxWarning;
  case TMsgDlgType::mtInformation:
    return QStyle::SP_MessageBoxInformation;
  case TMsgDlgType::mtError:
    break;
  }
  return QStyle::SP_MessageBoxCritical;
}

QScreen* DialogScreen() {
  // With no active window in this program, the primary screen decides both the wrapping width and
  // the position.
  if (const QWidget* Active = QApplication::activeWindow())
    return Active->screen();
  return QGuiApplication::primaryScreen();
}

// As wide as the longest line, but no wider than half the screen, where the text wraps.
int TextWidth(const QFontMetrics& Metrics, const QString& Text, int ScreenWidth) {
  int Widest = 0;
  for (const QString& Line : Text.split(QLatin1Char('\n')))
    Widest = std::max(Widest, Metrics.horizontalAdvance(Line));
  // On a screen 1920 wide, a longest line of 300 gives 301, and one of 1200 gives 960 and wraps.
  return std::min(Widest + 1, std::max(1, ScreenWidth / 2));
}

void ShowModal(TMessageDialog& Dialog) {
  if (const TDialogAnswer Answer = DialogAnswer()) {
    // The zero timer fires only once exec runs its event loop, when the dialog is already open.
    // Answer is captured by copy, so replacing the stored function meanwhile does not disturb this
    // call.
    QTimer::singleShot(0, &Dialog, [&Dialog, Answer] {
      Answer(Dialog);
      if (Dialog.isVisible())
        Dialog.reject();
    });
  }
  Dialog.exec();
}

} // namespace

TMessageDialog::TMessageDialog(TMsgDlgType Type, const QString& Title, const QString& Text)
    : FType(Type), FText(new QLabel(this)), FOkButton(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(Title);
  // CustomizeWindowHint turns off the default title bar buttons, leaving those named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* Icon = new QLabel(this);
  const int IconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  Icon->setPixmap(style()->standardIcon(IconOf(Type), nullptr, this).pixmap(IconSize));
  Icon->setAlignment(Qt::AlignTop);

  // Plain text: whatever a failure's message holds is shown as it is, never as markup.
  FText->setTextFormat(Qt::PlainText);
  FText->setWordWrap(true);
  FText->setText(Text);
  FText->setFixedWidth(TextWidth(FText->fontMetrics(), Text, DialogScreen()->size().width()));
  FText->setTextInteractionFlags(Qt::TextSelectableByMouse);

  FOkButton->setDefault(true);
  connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* Message = new QHBoxLayout;
  Message->setSpacing(12);
  Message->addWidget(Icon);
  Message->addWidget(FText, 1);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  Buttons->addWidget(FOkButton);
  Buttons->addStretch();
  auto* Whole = new QVBoxLayout(this);
  // Holds the dialog at its layout's preferred size, so the user cannot resize it.
  Whole->setSizeConstraint(QLayout::SetFixedSize);
  Whole->addLayout(Message);
  Whole->addLayout(Buttons);
}

QString TMessageDialog::Text() const {
  return FText->text();
}

void TMessageDialog::showEvent(QShowEvent* Event) {
  CentreOnScreen(*this, *DialogScreen());
  QDialog::showEvent(Event);
}

void MessageDlg(const QString& Text, TMsgDlgType Type) {
  const QString Title = Type == TMsgDlgType::mtWarning       ? QStringLiteral("Warning")
                        : Type == TMsgDlgType::mtInformation ? QStringLiteral("Information")
                                                             : ApplicationTitle();
  TMessageDialog Dialog(Type, Title, Text);
  ShowModal(Dialog);
}

void ShowErrorBox(const QString& Message) {
  MessageDlg(WithPeriod(Message), TMsgDlgType::mtError);
}

QString WithPeriod(const QString& Message) {
  // Compares character codes: "Done!" stays as it is because "!" sorts below ".", "Disk full"
  // gains a period, and an empty message becomes "." alone.
  if (!Message.isEmpty() && Message.back() <= QLatin1Char('.'))
    return Message;
  return Message + QLatin1Char('.');
}

TDialogAnswer SetDialogAnswer(TDialogAnswer Answer) {
  return std::exchange(DialogAnswer(), std::move(Answer));
}
