/*
 * Drives the window's four picture buttons with simulated mouse events and checks which picture
 * each one shows, which load failures reach the user, and how a picture is divided into images and
 * drawn. The window reads its eight files from the current directory while it is constructed, so
 * each test first makes a working directory, puts odd files into it and starts the dialog
 * recorder, and only then creates the form. Expected pictures are recognised by the colour that
 * the fixture derives from the file name.
 */
#include "cuprilo/tests/Fixture.h"
#include "vcl/testing/Seams.h"

#include <QMenu>
#include <QSignalSpy>

namespace {

QStringList AllPictures() {
  return {PictureFiles.begin(), PictureFiles.end()};
}

QStringList AllBut(const QString& Missing) {
  QStringList Pictures = AllPictures();
  Pictures.removeOne(Missing);
  return Pictures;
}

// Encodes a plain BMP in memory. It has no magenta pixel and no colour from the fixture's table,
// so it suits tests that look at size or validity, not at which picture is shown.
QByteArray PictureBytes(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Qt::darkCyan);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "BMP");
  return Bytes;
}

// Overwrites the width and height in a BMP header, which are little-endian 32-bit numbers at
// offsets 18 and 22; 0x7fffffff becomes the bytes ff ff ff 7f. The pixel data stays as it was, so
// the header then promises far more than follows. Bytes must hold at least 26 bytes.
QByteArray WithDimensions(QByteArray Bytes, quint32 Width, quint32 Height) {
  for (int Byte = 0; Byte < 4; ++Byte) {
    Bytes[18 + Byte] = static_cast<char>(Width >> (8 * Byte));
    Bytes[22 + Byte] = static_cast<char>(Height >> (8 * Byte));
  }
  return Bytes;
}

// A 32-bit picture of the largest size accepted, of one colour, its bottom-left pixel magenta.
QByteArray LargestPictureBytes(const QColor& Colour) {
  QImage Image(4096, 4096, QImage::Format_ARGB32);
  Image.fill(Colour);
  Image.setPixelColor(0, 4095, Qt::magenta);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "BMP");
  return Bytes;
}

// Looks for one exact match anywhere in the image. Comparing rgb() values leaves out alpha and the
// way the QColor was specified, which QColor's own equality would take into account.
bool Shows(const QImage& Image, const QColor& Colour) {
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixelColor(X, Y).rgb() == Colour.rgb())
        return true;
  return false;
}

} // namespace

class TPicturesTest : public QObject {
  Q_OBJECT

  // The pictures' failures beep; these tests make no sound.
  const TBeepScope FSilence{[] {}};

private slots:

  void ButtonsShowStoredPicturesUntilFirstPressed() {
    // The explicit empty list matters: the default argument would write all eight files. With none
    // on disk, the 32 x 16 strips seen below can only be the ones stored with the form.
    const TWorkingDirectory Directory{QStringList()};
    const TDialogRecorder Dialogs;
    const TForm1 Form;
    for (const auto& Pictures : ButtonPictures) {
      const auto* Button = Control<TBitBtn>(Form, Pictures.Button);
      QCOMPARE(Button->Glyph().size(), QSize(32, 16));
      QCOMPARE(Button->NumGlyphs(), 2);
    }
  }

  void PressAndReleaseSwapPictures() {
    const TWorkingDirectory Directory;
    const TDialogRecorder Dialogs;
    TForm1 Form;
    // Checked before the first press, since the clicks below run the buttons' own actions, and
    // those may open dialogs.
    QVERIFY(Dialogs.Records.empty());
    for (const auto& Pictures : ButtonPictures) {
      auto* Button = Control<TBitBtn>(Form, Pictures.Button);
      QSignalSpy Clicks(Button, &QAbstractButton::clicked);
      QTest::mousePress(Button, Qt::LeftButton);
      QCOMPARE(GlyphColour(Button), PictureColour(Pictures.WhileDown));
      QTest::mouseRelease(Button, Qt::LeftButton);
      QCOMPARE(GlyphColour(Button), PictureColour(Pictures.AfterRelease));
      QCOMPARE(Clicks.count(), 1);
      // Drawn without its transparent colour, and with the normal image only.
      const QImage Look = Button->grab().toImage();
      QVERIFY(Shows(Look, PictureColour(Pictures.AfterRelease)));
      QVERIFY(!Shows(Look, Qt::magenta));
    }
  }

  void RightClickSwapsWithoutPressing() {
    const TWorkingDirectory Directory;
    const TDialogRecorder Dialogs;
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    auto* Button = Control<TBitBtn>(Form, "BitBtn1");
    QSignalSpy Clicks(Button, &QAbstractButton::clicked);
    // The events go to the native window, not to the button, so the position must be in the form's
    // coordinates. Qt derives the context menu request from mouse events at window level; sending
    // them straight to the widget would open no popup.
    const QPoint Centre = Button->mapTo(&Form, Button->rect().center());
    QTest::mousePress(Form.windowHandle(), Qt::RightButton, {}, Centre);
    QCOMPARE(GlyphColour(Button), PictureColour(QStringLiteral("bulbon.bmp")));
    QTest::mouseRelease(Form.windowHandle(), Qt::RightButton, {}, Centre);
    QCOMPARE(GlyphColour(Button), PictureColour(QStringLiteral("calc.bmp")));
    auto* Popup = Control<QMenu>(Form, "PopupMenu1");
    QTRY_VERIFY(Popup->isVisible());
    Popup->close();
    QCOMPARE(Clicks.count(), 0);
    QVERIFY(Dialogs.Records.empty());
  }

  // A file that cannot be opened or decoded ends the loading, so it and the files after it in
  // PictureFiles stay empty: print.bmp is third, which leaves six. A zero-length file raises no
  // error and empties only its own picture.
  void FirstLoadingFailureIsShownOnce_data() {
    QTest::addColumn<QStringList>("Present");
    QTest::addColumn<QString>("Bad"); // a file written with the bytes below
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Message");   // empty: no error box
    QTest::addColumn<QStringList>("Empty"); // pictures left empty
    const QByteArray Good = PictureBytes(32, 16);
    QTest::newRow("print.bmp missing")
        << AllBut(QStringLiteral("print.bmp")) << "" << QByteArray()
        << "Cannot open file print.bmp."
        << QStringList{QStringLiteral("print.bmp"),  QStringLiteral("printer.bmp"),
                       QStringLiteral("bulbon.bmp"), QStringLiteral("calc.bmp"),
                       QStringLiteral("clear.bmp"),  QStringLiteral("Kos.bmp")};
    QTest::newRow("none present") << QStringList() << "" << QByteArray()
                                  << "Cannot open file doorshut.bmp." << AllPictures();
    QTest::newRow("zero-length calc.bmp") << AllPictures() << "calc.bmp" << QByteArray() << ""
                                          << QStringList{QStringLiteral("calc.bmp")};
    QTest::newRow("bulbon.bmp truncated")
        << AllPictures() << "bulbon.bmp" << Good.left(Good.size() - 7)
        << "Bitmap image is not valid."
        << QStringList{QStringLiteral("bulbon.bmp"), QStringLiteral("calc.bmp"),
                       QStringLiteral("clear.bmp"), QStringLiteral("Kos.bmp")};
    QTest::newRow("clear.bmp of absurd size")
        << AllPictures() << "clear.bmp" << WithDimensions(Good, 0x7fffffff, 0x7fffffff)
        << "Bitmap image is not valid."
        << QStringList{QStringLiteral("clear.bmp"), QStringLiteral("Kos.bmp")};
    // The text starts with "BM", the BMP signature, so a check of the first two bytes alone would
    // accept it.
    QTest::newRow("Kos.bmp a text")
        << AllPictures() << "Kos.bmp" << QByteArray("BM, or so it says\n")
        << "Bitmap image is not valid." << QStringList{QStringLiteral("Kos.bmp")};
    // The trailing slash tells the test body to make a folder instead of a file. The picture
    // itself is left out so that the name is free.
    QTest::newRow("doorshut.bmp a folder")
        << AllBut(QStringLiteral("doorshut.bmp")) << "doorshut.bmp/" << QByteArray()
        << "Cannot open file doorshut.bmp." << AllPictures();
  }
  void FirstLoadingFailureIsShownOnce() {
    QFETCH(QStringList, Present);
    QFETCH(QString, Bad);
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Message);
    QFETCH(QStringList, Empty);
    const TWorkingDirectory Directory(Present);
    // The relative path lands in the right place only because Directory has already made itself
    // current.
    if (Bad.endsWith(QLatin1Char('/')))
      QDir().mkdir(Bad);
    else if (!Bad.isEmpty())
      Directory.Write(Bad, Bytes);
    const TDialogRecorder Dialogs;
    TForm1 Form;
    QCOMPARE(Dialogs.Texts(), Message.isEmpty() ? QStringList() : QStringList{Message});
    for (const TDialogRecord& Record : Dialogs.Records) {
      QCOMPARE(Record.Type, TMsgDlgType::mtError);
      // The box must come during construction, before the form is on screen.
      QVERIFY(!Record.WindowsShown.contains(QStringLiteral("TForm1")));
    }
    // The middle button swaps pictures too, without clicking.
    for (const auto& Pictures : ButtonPictures) {
      auto* Button = Control<TBitBtn>(Form, Pictures.Button);
      for (const bool Down : {true, false}) {
        const QString& Picture = Down ? Pictures.WhileDown : Pictures.AfterRelease;
        if (Down)
          QTest::mousePress(Button, Qt::MiddleButton);
        else
          QTest::mouseRelease(Button, Qt::MiddleButton);
        // A picture that failed to load replaces the stored one with nothing, for which
        // GlyphColour gives an invalid colour.
        QCOMPARE(GlyphColour(Button), Empty.contains(Picture) ? QColor() : PictureColour(Picture));
      }
    }
    // Using the empty pictures must not report the failure a second time.
    QCOMPARE(Dialogs.Records.size(), Message.isEmpty() ? 0u : 1u);
  }

  void ButtonWithoutPictureShowsItsCaptionCentred() {
    const TWorkingDirectory Directory{QStringList()};
    const TDialogRecorder Dialogs;
    TForm1 Form;
    auto* Button = Control<TBitBtn>(Form, "BitBtn2");
    const QImage Before = Button->grab().toImage();
    QTest::mousePress(Button, Qt::MiddleButton);
    QVERIFY(Button->Glyph().isNull());
    // The count stays at 2 although there is no longer a picture to divide.
    QCOMPARE(Button->NumGlyphs(), 2);
    // The caption's ink now lies as far from the left edge as from the right.
    const QImage After = Button->grab().toImage();
    QVERIFY(After != Before);
    const QColor Ink = Button->palette().color(QPalette::ButtonText);
    // These starting values make the check Right > Left fail when no ink is found at all.
    int Left = After.width(), Right = -1;
    for (int Y = 0; Y < After.height(); ++Y)
      for (int X = 0; X < After.width(); ++X)
        if (After.pixelColor(X, Y).rgb() == Ink.rgb()) {
          Left = std::min(Left, X);
          Right = std::max(Right, X);
        }
    QVERIFY(Right > Left);
    // The right margin is width - 1 - Right. In a button 75 pixels wide with ink from 20 to 55,
    // the margins are 20 and 19; a difference of up to 2 is allowed for rounding and the shapes of
    // the letters.
    QVERIFY(std::abs(Left - (After.width() - 1 - Right)) <= 2);
  }

  // The height is 16 throughout, so the count expected is the whole part of width / 16: 64 gives
  // 4, and 40 gives 2 with a remainder. A result above four falls back to 1, as 80 / 16 = 5 does.
  void NumGlyphsFollowsThePictureShape_data() {
    QTest::addColumn<int>("Width");
    QTest::addColumn<int>("NumGlyphs");
    QTest::newRow("one image") << 16 << 1;
    QTest::newRow("four images") << 64 << 4;
    QTest::newRow("more than four") << 80 << 1;
    QTest::newRow("not a whole multiple") << 40 << 2;
  }
  void NumGlyphsFollowsThePictureShape() {
    QFETCH(int, Width);
    QFETCH(int, NumGlyphs);
    const TWorkingDirectory Directory;
    Directory.Write(QStringLiteral("calc.bmp"), PictureBytes(Width, 16));
    const TDialogRecorder Dialogs;
    TForm1 Form;
    auto* Button = Control<TBitBtn>(Form, "BitBtn1");
    // A release without a press before it is enough to set calc.bmp, and the middle button keeps
    // the click action from running.
    QTest::mouseRelease(Button, Qt::MiddleButton);
    QCOMPARE(Button->Glyph().width(), Width);
    QCOMPARE(Button->NumGlyphs(), NumGlyphs);
  }

  // Each press and release sets a picture whose frame was already cut when it was last shown:
  // a repaint takes the kept cut and never goes through the whole picture again.
  void LargestPicturesAreCutOnce() {
    const TWorkingDirectory Directory;
    const QColor Down(Qt::darkRed), Up(Qt::darkBlue);
    Directory.Write(QStringLiteral("bulbon.bmp"), LargestPictureBytes(Down));
    Directory.Write(QStringLiteral("calc.bmp"), LargestPictureBytes(Up));
    const TDialogRecorder Dialogs;
    TForm1 Form;
    QVERIFY(Dialogs.Records.empty());
    auto* Button = Control<TBitBtn>(Form, "BitBtn1");
    for (int Round = 0; Round < 50; ++Round) {
      // The right button swaps the pictures without a click, so no evaluation runs and the dialog
      // record must stay empty to the end.
      for (const bool Press : {true, false}) {
        if (Press)
          QTest::mousePress(Button, Qt::RightButton);
        else
          QTest::mouseRelease(Button, Qt::RightButton);
        QCOMPARE(Button->Glyph().size(), QSize(4096, 4096));
        // Setting a picture cuts nothing; the first paint does. In round 0 each of the two
        // pictures therefore goes from 0 to 1 at its grab, and in the other 49 rounds it arrives
        // with its count at 1 and keeps it.
        QCOMPARE(Button->GlyphStrip().Cuts(), Round == 0 ? 0 : 1);
        const QImage Shown = Button->grab().toImage();
        QCOMPARE(Button->GlyphStrip().Cuts(), 1);
        QCOMPARE(Shown.pixelColor(Shown.rect().center()).rgb(), (Press ? Down : Up).rgb());
      }
    }
    QVERIFY(Dialogs.Records.empty());
  }
};

QTEST_MAIN(TPicturesTest)
#include "PicturesTest.moc"
