// The yardstick for Cuprilo's start: a plain Qt window with the same widgets in the same places
// (a menu bar, bevels, labels with today's date among them, six fields, four buttons with 16 x 16
// pictures read from the working folder, two radio buttons, a one-second timer), in Qt's own
// default font at the same sizes and weights. Laid out at 120 pixels per inch and shown at 96,
// as the program is.

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <type_traits>

namespace {

// Multiplies by 13/16 and rounds to the nearest pixel, the 8 being half the divisor: 406 gives
// 5286 / 16 = 330. Meant for values from zero up, since integer division rounds negative ones
// towards zero.
int Scaled(int Design) {
  return (Design * 13 + 8) / 16;
}

// DesignPixels is in layout units and is scaled here, so callers pass it unscaled: 20 becomes a
// 16-pixel font.
QFont Sized(int DesignPixels, bool Bold) {
  QFont Font = QApplication::font();
  Font.setPixelSize(Scaled(DesignPixels));
  Font.setBold(Bold);
  return Font;
}

// Position and size are rounded separately, so a far edge can be a pixel off the scaled edge: a
// top of 108 and a height of 189 give 88 + 154 = 242, while Scaled(297) is 241. The font is bold
// for every widget placed here.
template <typename TWidget>
TWidget* Place(QWidget* Parent, int X, int Y, int Width, int Height, const QString& Text,
               int FontHeight) {
  auto* Widget = new TWidget(Parent);
  Widget->setGeometry(Scaled(X), Scaled(Y), Scaled(Width), Scaled(Height));
  if constexpr (!std::is_same_v<TWidget, QFrame>)
    Widget->setText(Text);
  Widget->setFont(Sized(FontHeight, true));
  return Widget;
}

// The font height of 10 only satisfies Place, as a plain frame draws no text.
void Bevel(QWidget* Parent, int X, int Y, int Width, int Height) {
  Place<QFrame>(Parent, X, Y, Width, Height, {}, 10)->setFrameStyle(QFrame::Box | QFrame::Sunken);
}

// Picture is a relative path, so it is looked up in the working folder. Only the top-left 16 x 16
// pixels are kept, whatever the file's width. A file that cannot be read gives a null image, and
// the button then simply has no icon.
void Button(QWidget* Parent, int X, int Y, const QString& Text, const QString& Picture) {
  auto* Push = Place<QPushButton>(Parent, X, Y, 89, 39, Text, 15);
  Push->setIcon(QPixmap::fromImage(QImage(Picture).copy(0, 0, 16, 16)));
}

} // namespace

int main(int ArgC, char** ArgV) {
  QApplication Application(ArgC, ArgV);
  QMainWindow Window;
  Window.setWindowTitle(QStringLiteral("Cuprilo"));
  QMenu* Help = Window.menuBar()->addMenu(QStringLiteral("Nápo&věda F1"));
  Help->addAction(QStringLiteral("&Jak na to?..."))->setShortcut(Qt::Key_F1);
  // Made without a parent, because setCentralWidget hands it to the window, which deletes it.
  auto* Client = new QWidget;
  Window.setCentralWidget(Client);
  Client->setFixedSize(Scaled(406), Scaled(309));

  // The bevels come before the other widgets because later siblings are stacked above earlier
  // ones.
  Bevel(Client, 0, 9, 57, 56);
  Bevel(Client, 7, 16, 41, 41);
  Bevel(Client, 16, 25, 25, 24);
  Bevel(Client, 23, 32, 9, 9);
  Bevel(Client, 177, 108, 218, 189);
  Bevel(Client, 217, 217, 149, 69);
  Place<QLabel>(Client, 105, 0, 223, 24, QStringLiteral("Kontrola síly mědi v µm"), 20);
  auto* Date = Place<QLabel>(Client, 283, 32, 78, 24, {}, 20);
  Date->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  struct TRow {
    int Y;
    const char *Name, *Unit;
  };
  // Overwritten on each pass below, so after the loop it points to the field of the last row. That
  // row has to stay last, as its field is the one made read-only.
  QLineEdit* Result = nullptr;
  for (const TRow& Row : {TRow{121, "Délka", "mm"}, TRow{153, "Šířka", "mm"},
                          TRow{185, "Napětí", "mV"}, TRow{233, "Výsledek", "µm"}}) {
    Place<QLabel>(Client, 9, Row.Y, 60, 16, QString::fromUtf8(Row.Name), 10);
    // The field starts 9 units above its row's Y and the unit label 9 below it, so for Y = 121
    // they stand at 112 and 130.
    Result = Place<QLineEdit>(Client, 80, Row.Y - 9, 49, 26, {}, 18);
    Place<QLabel>(Client, 145, Row.Y + 9, 25, 16, QString::fromUtf8(Row.Unit), 10);
  }
  Result->setReadOnly(true);
  Place<QLabel>(Client, 9, 73, 32, 16, QStringLiteral("DPS"), 10);
  Place<QLineEdit>(Client, 80, 64, 105, 26, {}, 18);
  Place<QLabel>(Client, 206, 80, 35, 16, QStringLiteral("tl. Cu"), 10);
  Place<QLineEdit>(Client, 249, 64, 40, 26, {}, 18);
  Place<QLabel>(Client, 292, 80, 21, 16, QStringLiteral("µm"), 10);
  Button(Client, 192, 121, QStringLiteral("&Počitat"), QStringLiteral("calc.bmp"));
  Button(Client, 288, 121, QStringLiteral("&Nový"), QStringLiteral("clear.bmp"));
  Button(Client, 192, 169, QStringLiteral("&Tísk"), QStringLiteral("print.bmp"));
  Button(Client, 288, 169, QStringLiteral("&Close"), QStringLiteral("dooropen.bmp"));
  Place<QRadioButton>(Client, 233, 224, 108, 22, QStringLiteral("Vyhovuje"), 18);
  Place<QRadioButton>(Client, 233, 256, 128, 23, QStringLiteral("Nevyhovuje"), 18);

  // Declared after Window, so it is destroyed first and cannot fire into a deleted label. Date is
  // also the connection's context, which ends the connection with the label.
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout, Date, [Date] {
    Date->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  });
  Timer.start(1000);
  // Holds the window at its layout's size hint, which takes in the menu bar above the fixed client
  // area, so the user cannot resize it.
  Window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  Window.show();
  return Application.exec();
}
