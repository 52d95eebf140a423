#include "vcl/testing/CaptionFit.h"

#include "vcl/BitBtn.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <optional>

namespace {

// A caption, the width it needs and the width its control gives it. Across only: the line
// height a face declares is no measure of its letters' ink.
struct TRoom {
  QString Caption;
  int Needed;
  int Available;
};

QStyleOptionButton ButtonOption(const QAbstractButton& Button) {
  QStyleOptionButton Option;
  Option.initFrom(&Button);
  Option.text = Button.text();
  // A default button's frame is wider and its contents narrower, as the button paints itself.
  if (const auto* Push = qobject_cast<const QPushButton*>(&Button)) {
    if (Push->isDefault())
      Option.features |= QStyleOptionButton::DefaultButton;
    if (Push->autoDefault())
      Option.features |= QStyleOptionButton::AutoDefaultButton;
  }
  return Option;
}

// An ampersand that marks a shortcut key adds nothing to the width, as it is not drawn as a
// character.
int TextWidth(const QWidget& Control, const QString& Text) {
  return Control.fontMetrics().size(Qt::TextShowMnemonic, Text).width();
}

// The style's contents of a bitmap button, and its picture and caption placed there side by side,
// as the button lays them out.
struct TBitBtnPlaces {
  QRect Contents;
  TButtonLayout Layout;
};

TBitBtnPlaces BitBtnPlaces(const TBitBtn& Button) {
  const QStyleOptionButton Option = ButtonOption(Button);
  const QRect Contents =
      Button.style()->subElementRect(QStyle::SE_PushButtonContents, &Option, &Button);
  const QSize Caption = Button.fontMetrics().size(Qt::TextShowMnemonic, Button.text());
  return {Contents,
          LayOutButton(Contents, Button.GlyphStrip().FrameSize(), Caption, BitBtnGlyphSpacing)};
}

TRoom BitBtnRoom(const TBitBtn& Button) {
  const TBitBtnPlaces Places = BitBtnPlaces(Button);
  return {Button.text(), Places.Layout.Glyph.united(Places.Layout.Caption).width(),
          Places.Contents.width()};
}

TRoom IndicatorButtonRoom(const QAbstractButton& Button, QStyle::SubElement Contents) {
  const QStyleOptionButton Option = ButtonOption(Button);
  return {Button.text(), TextWidth(Button, Button.text()),
          Button.style()->subElementRect(Contents, &Option, &Button).width()};
}

std::optional<TRoom> GroupBoxRoom(const QGroupBox& Box) {
  if (Box.title().isEmpty())
    return std::nullopt;
  QStyleOptionGroupBox Option;
  Option.initFrom(&Box);
  Option.text = Box.title();
  Option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  // A 120 px title placed at x = 8 in a box 100 px wide keeps 92 px after the intersection below,
  // and so is reported.
  const QRect Label =
      Box.style()->subControlRect(QStyle::CC_GroupBox, &Option, QStyle::SC_GroupBoxLabel, &Box);
  // The style sizes the title's place to the text; what lies outside the box is cut.
  return TRoom{Box.title(), TextWidth(Box, Box.title()), Label.intersected(Box.rect()).width()};
}

std::optional<TRoom> LabelRoom(const QLabel& Label) {
  if (Label.text().isEmpty() || Label.textFormat() == Qt::RichText)
    return std::nullopt;
  // A negative indent, which is QLabel's default, counts as zero.
  const int Inset = Label.margin() + qMax(0, Label.indent());
  const QRect Contents = Label.contentsRect().adjusted(Inset, 0, -Inset, 0);
  // With word wrap the text is broken to fit Contents, so it comes out too wide only when a piece
  // that cannot be broken, such as a long word, is wider than the label.
  const int Flags = Qt::TextShowMnemonic | (Label.wordWrap() ? Qt::TextWordWrap : 0);
  return TRoom{Label.text(),
               Label.fontMetrics().boundingRect(Contents, Flags, Label.text()).width(),
               Contents.width()};
}

std::optional<TRoom> LineEditRoom(const QLineEdit& Edit) {
  if (Edit.text().isEmpty())
    return std::nullopt;
  QStyleOptionFrame Option;
  Option.initFrom(&Edit);
  Option.lineWidth = Edit.hasFrame() ? Edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  // QLineEdit keeps 2 px between its contents and its text on either side.
  const QRect Contents = Edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &Option, &Edit)
                             .marginsRemoved(Edit.textMargins())
                             .adjusted(2, 0, -2, 0);
  // The plain advance is used because an ampersand in an edit is ordinary text.
  return TRoom{Edit.text(), Edit.fontMetrics().horizontalAdvance(Edit.text()), Contents.width()};
}

// The first matching class decides, subclasses included; a control of another kind gets no value
// and so is never reported.
std::optional<TRoom> RoomOf(const QWidget& Control) {
  if (const auto* BitBtn = qobject_cast<const TBitBtn*>(&Control))
    return BitBtnRoom(*BitBtn);
  if (const auto* CheckBox = qobject_cast<const QCheckBox*>(&Control))
    return IndicatorButtonRoom(*CheckBox, QStyle::SE_CheckBoxContents);
  if (const auto* Radio = qobject_cast<const QRadioButton*>(&Control))
    return IndicatorButtonRoom(*Radio, QStyle::SE_RadioButtonContents);
  if (const auto* Box = qobject_cast<const QGroupBox*>(&Control))
    return GroupBoxRoom(*Box);
  if (const auto* Label = qobject_cast<const QLabel*>(&Control))
    return LabelRoom(*Label);
  if (const auto* Edit = qobject_cast<const QLineEdit*>(&Control))
    return LineEditRoom(*Edit);
  return std::nullopt;
}

} // namespace

QStringList CaptionsThatDoNotFit(const QWidget& Root) {
  QStringList Faults;
  for (const QWidget* Control : Root.findChildren<QWidget*>()) {
    // Visibility is asked relative to Root, so the check also works on a form that has not been
    // shown itself.
    if (!Control->isVisibleTo(&Root))
      continue;
    const std::optional<TRoom> Room = RoomOf(*Control);
    if (!Room || Room->Needed <= Room->Available)
      continue;
    // QFontInfo names the family really in use, which can differ from the one the font asks for
    // and so explain an unexpected width.
    Faults << QStringLiteral("%1: \"%2\" needs %3 px in %4, has %5 px")
                  .arg(Control->objectName(), Room->Caption)
                  .arg(Room->Needed)
                  .arg(QFontInfo(Control->font()).family())
                  .arg(Room->Available);
  }
  return Faults;
}

QStringList PicturesWithoutMargins(const QWidget& Root) {
  QStringList Faults;
  for (const TBitBtn* Button : Root.findChildren<TBitBtn*>()) {
    if (!Button->isVisibleTo(&Root) || Button->GlyphStrip().IsEmpty())
      continue;
    const auto [Contents, Layout] = BitBtnPlaces(*Button);
    const QRect Pair = Layout.Glyph.united(Layout.Caption);
    // Up and down a picture may be taller than the contents (Windows' own 18 px ones in a 25 px
    // button are), but not reach the frame.
    const int Frame = Button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Button);
    const QRect InsideFrame = Button->rect().adjusted(Frame, Frame, -Frame, -Frame);
    if (Pair.left() > Contents.left() && Pair.right() < Contents.right() &&
        Layout.Glyph.top() >= InsideFrame.top() && Layout.Glyph.bottom() <= InsideFrame.bottom())
      continue;
    Faults << QStringLiteral("%1: picture at %2..%3 x %4..%5 and caption up to x %6 in %7 px of "
                             "\"%8\", contents at %9..%10 x %11..%12")
                  .arg(Button->objectName())
                  .arg(Layout.Glyph.left())
                  .arg(Layout.Glyph.right())
                  .arg(Layout.Glyph.top())
                  .arg(Layout.Glyph.bottom())
                  .arg(Pair.right())
                  .arg(QFontInfo(Button->font()).pixelSize())
                  .arg(QFontInfo(Button->font()).family())
                  .arg(Contents.left())
                  .arg(Contents.right())
                  .arg(Contents.top())
                  .arg(Contents.bottom());
  }
  return Faults;
}
