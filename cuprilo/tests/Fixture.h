#pragma once

// What the window tests share: a working directory of their own with the button pictures they
// choose, its controls by designer name and typing into its fields.

#include "cuprilo/Main.h"
#include "vcl/BitBtn.h"
#include "vcl/testing/Controls.h"
#include "vcl/testing/DialogRecorder.h"
#include "vcl/testing/Keys.h"
#include "vcl/testing/WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <array>

// The eight picture files in the order the window loads them.
inline const std::array<QString, 8> PictureFiles{
    QStringLiteral("doorshut.bmp"), QStringLiteral("dooropen.bmp"), QStringLiteral("print.bmp"),
    QStringLiteral("printer.bmp"),  QStringLiteral("bulbon.bmp"),   QStringLiteral("calc.bmp"),
    QStringLiteral("clear.bmp"),    QStringLiteral("Kos.bmp")};

// The picture each button shows while held down and after release.
struct TButtonPictures {
  const char* Button;
  QString WhileDown, AfterRelease;
};

inline const std::array<TButtonPictures, 4> ButtonPictures{{
    {"BitBtn1", QStringLiteral("bulbon.bmp"), QStringLiteral("calc.bmp")},
    {"BitBtn2", QStringLiteral("printer.bmp"), QStringLiteral("print.bmp")},
    {"BitBtn3", QStringLiteral("doorshut.bmp"), QStringLiteral("dooropen.bmp")},
    {"BitBtn4", QStringLiteral("Kos.bmp"), QStringLiteral("clear.bmp")},
}};

// Each picture is a strip of two 16 x 16 images of its own colour, with a magenta bottom-left
// pixel for the transparent colour.
inline QColor PictureColour(const QString& FileName) {
  const auto Index =
      std::find(PictureFiles.begin(), PictureFiles.end(), FileName) - PictureFiles.begin();
  return QColor(QColor::fromHsv(static_cast<int>(Index) * 40, 255, 200).rgb());
}

// A working directory holding the pictures given, current while the fixture lives.
class TWorkingDirectory {
public:
  explicit TWorkingDirectory(const QStringList& Pictures = QStringList(PictureFiles.begin(),
                                                                       PictureFiles.end()))
      : FPrevious(QDir::currentPath()) {
    for (const QString& Name : Pictures) {
      QImage Image(32, 16, QImage::Format_RGB32);
      Image.fill(PictureColour(Name));
      Image.setPixelColor(0, 15, Qt::magenta);
      if (!Image.save(FDir.filePath(Name), "BMP"))
        qFatal("cannot write %s", qPrintable(Name));
    }
    QDir::setCurrent(FDir.path());
  }
  ~TWorkingDirectory() { QDir::setCurrent(FPrevious); }

  // Replaces or adds a file with these bytes.
  void Write(const QString& Name, const QByteArray& Bytes) const {
    QFile File(FDir.filePath(Name));
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
      qFatal("cannot write %s", qPrintable(Name));
  }

private:
  QString FPrevious;
  QTemporaryDir FDir;
};

// What a window test runs in, made before the window: a working directory of its own with all
// the pictures, and a record of the dialogs.
struct TCupriloSurroundings {
  TWorkingDirectory Directory;
  TDialogRecorder Dialogs;
};

// A fresh Cuprilo window in its surroundings, for one test.
class TCuprilo : public TCupriloSurroundings, public TWindowFixture<TForm1> {};

template <class TControl = QWidget> TControl* Control(const QWidget& Form, const char* Name) {
  return FindControl<TControl>(Form, QString::fromLatin1(Name));
}

// Types Text into the control key by key; non-ASCII characters go as key events with their
// text, which is how a keyboard layout delivers them.
inline void Type(QWidget* Control, const QString& Text) {
  for (const QChar Character : Text) {
    if (Character.unicode() < 0x80)
      QTest::keyClicks(Control, QString(Character));
    else
      TypeCharacter(Control, QString(Character));
  }
}

// Fills the five fields by typing, as a user would, and presses "Počitat".
inline void Evaluate(const TForm1& Form, const QString& Board, const QString& Nominal,
                     const QString& Length, const QString& Width, const QString& Voltage) {
  const std::array<std::pair<const char*, QString>, 5> Fields{{{"Edit5", Board},
                                                               {"Edit6", Nominal},
                                                               {"Edit1", Length},
                                                               {"Edit2", Width},
                                                               {"Edit3", Voltage}}};
  for (const auto& [Name, Text] : Fields) {
    auto* Edit = Control<QLineEdit>(Form, Name);
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    Type(Edit, Text);
  }
  QTest::mouseClick(Control<TBitBtn>(Form, "BitBtn1"), Qt::LeftButton);
}

// The colour of the picture a button shows, invalid when it shows none.
inline QColor GlyphColour(const TBitBtn* Button) {
  return Button->Glyph().isNull() ? QColor() : QColor(Button->Glyph().pixel(1, 1));
}
