// The yardstick for Ampella's start: a plain Qt window with the same widgets in the same places
// (a fixed window, a heading, a raised panel with a read-only field, 29 check boxes in three
// group boxes, three buttons), in Qt's own default font at the same sizes and weights.

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <type_traits>

namespace {

// Only the pixel size and the weight are replaced in a copy of the application font, so the family
// stays Qt's default.
QFont Sized(int Pixels, bool Bold) {
  QFont Font = QApplication::font();
  Font.setPixelSize(Pixels);
  Font.setBold(Bold);
  return Font;
}

// Makes the widget as a child of Parent, which then owns it and deletes it. The type picks the
// caption call at compile time: a group box has a title, a bare QFrame has no text at all, so Text
// is dropped, and the rest take setText. The match is exact, so a QLabel still gets its text
// although it derives from QFrame.
template <typename TWidget>
TWidget* Place(QWidget* Parent, const QRect& Geometry, const QString& Text, const QFont& Font) {
  auto* Widget = new TWidget(Parent);
  Widget->setGeometry(Geometry);
  if constexpr (std::is_same_v<TWidget, QGroupBox>)
    Widget->setTitle(Text);
  else if constexpr (!std::is_same_v<TWidget, QFrame>)
    Widget->setText(Text);
  Widget->setFont(Font);
  return Widget;
}

// Fills the group column by column: I / PerColumn gives the column, 64 pixels wide, and I %
// PerColumn the row, 16 pixels high. With ten per column, the text at index 12 lands in column 1,
// row 2, at (72, 56). PerColumn must not be zero.
void CheckBoxes(QGroupBox* Group, std::initializer_list<const char*> Texts, int PerColumn) {
  int I = 0;
  for (const char* Text : Texts) {
    Place<QCheckBox>(Group, QRect(8 + I / PerColumn * 64, 24 + I % PerColumn * 16, 50, 17),
                     QString::fromUtf8(Text), Sized(11, false));
    ++I;
  }
}

} // namespace

int main(int ArgC, char** ArgV) {
  QApplication Application(ArgC, ArgV);
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("Proudová zátěž"));
  Window.setFont(Sized(11, false));
  Window.setFixedSize(316, 249);
  Place<QLabel>(&Window, {9, 13, 125, 16}, QStringLiteral("Zátěž v Ampérach"), Sized(13, true));
  auto* Panel = Place<QFrame>(&Window, {136, 0, 177, 47}, {}, Sized(11, false));
  Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The field is a sibling of the panel, not its child, so it takes window coordinates and must be
  // made after the panel to lie above it.
  Place<QLineEdit>(&Window, {144, 5, 161, 34}, {}, Sized(27, true))->setReadOnly(true);
  CheckBoxes(
      Place<QGroupBox>(&Window, {8, 48, 145, 193}, QStringLiteral("Šířka v mm"), Sized(11, false)),
      {"0.1mm", "0.2mm", "0.3mm", "0.4mm", "0.5mm", "0.6mm", "0.8mm", "1mm", "1.2mm", "1.5mm",
       "2mm",   "2.5mm", "3mm",   "3.5mm", "4mm",   "5mm",   "6mm",   "7mm", "8mm",   "10mm"},
      10);
  // Four texts never reach the limit of ten, so they stay in one column.
  CheckBoxes(
      Place<QGroupBox>(&Window, {160, 48, 65, 113}, QStringLiteral("Tl Cu v µm"), Sized(11, false)),
      {"18µm", "35µm", "70µm", "100µm"}, 10);
  CheckBoxes(Place<QGroupBox>(&Window, {232, 48, 77, 113}, QStringLiteral("Oteplení v °C"),
                              Sized(11, false)),
             {"10 °C", "30 °C", "45 °C", "75 °C", "100 °C"}, 10);
  Place<QPushButton>(&Window, {232, 176, 78, 65}, QStringLiteral("OK"), Sized(16, true));
  Place<QPushButton>(&Window, {160, 176, 65, 25}, QStringLiteral("&Zruš"), Sized(11, true));
  Place<QPushButton>(&Window, {160, 216, 65, 25}, QStringLiteral("&Konec"), Sized(11, true));
  Window.show();
  return Application.exec();
}
