/*
 * Builds small BMP files byte by byte, or has QImage save them, writes them to a temporary folder
 * and loads them through TBitmap. Loads that should succeed are judged by size and by the pixels
 * at chosen corners. Loads that should fail are judged by the exception's type and text, and by
 * what the bitmap holds afterwards. The malformed files are mostly a good one with a single header
 * field changed or its end cut off, so each points at one check of the loader.
 */
#include "vcl/Bitmap.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Stores the low byte first, as BMP fields are: 40000 (0x9c40) becomes 40 9c 00 00. Data must
// already reach At + Size.
void Put(QByteArray& Data, int At, quint32 Value, int Size) {
  for (int I = 0; I < Size; ++I)
    Data[At + I] = static_cast<char>(Value >> (8 * I));
}

// A 24-bit bottom-up picture of Width x Height: red, except a blue bottom-left pixel.
QByteArray Rgb24(int Width, int Height) {
  // Each stored row is padded to a multiple of four bytes: 2 pixels take 6 bytes and get 8, 32
  // pixels take 96 and stay so.
  const int Row = (Width * 3 + 3) / 4 * 4;
  QByteArray Data(54 + Row * Height, '\0');
  Data[0] = 'B';
  Data[1] = 'M';
  Put(Data, 2, Data.size(), 4);
  Put(Data, 10, 54, 4);
  Put(Data, 14, 40, 4);
  Put(Data, 18, Width, 4);
  Put(Data, 22, Height, 4);
  Put(Data, 26, 1, 2);
  Put(Data, 28, 24, 2);
  // A pixel is stored as blue, green, red, so offset 2 is its red; below, byte 54 sets the first
  // pixel's blue and 56 clears its red.
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      Data[54 + Y * Row + X * 3 + 2] = '\xff';
  Data[54] = '\xff'; // first stored row is the bottom one
  Data[56] = '\0';
  return Data;
}

// A 4 x 2 picture in 8-bit run-length codes with a two-colour palette, followed by Codes.
QByteArray Rle8(const QByteArray& Codes) {
  // 14 bytes of file header, 40 of info header and two palette entries of 4 bytes. Colour 0 stays
  // black, and the file size field stays 0.
  QByteArray Data(62, '\0');
  Data[0] = 'B';
  Data[1] = 'M';
  Put(Data, 10, 62, 4);
  Put(Data, 14, 40, 4);
  Put(Data, 18, 4, 4);
  Put(Data, 22, 2, 4);
  Put(Data, 26, 1, 2);
  Put(Data, 28, 8, 2);
  Put(Data, 30, 1, 4); // run-length, 8 bits
  Put(Data, 46, 2, 4);
  Put(Data, 58, 0xff0000, 4); // colour 1: red
  return Data + Codes;
}

// Data is taken by value, so the caller's picture stays good for the next row and calls can be
// nested to change two fields.
QByteArray With(QByteArray Data, int At, quint32 Value, int Size = 4) {
  Put(Data, At, Value, Size);
  return Data;
}

// Four pixels of colour 1, end of row, four of colour 0, end of picture; the bottom row comes
// first, so red lies below black. The explicit length keeps the zero bytes.
const QByteArray TwoRows("\x04\x01\x00\x00\x04\x00\x00\x01", 8);

} // namespace

class TBitmapTest : public QObject {
  Q_OBJECT

  QTemporaryDir FDir;

  // Reusing a name replaces the earlier file. The file is closed on return, before the caller
  // loads it.
  QString Write(const QString& Name, const QByteArray& Data) {
    const QString Path = FDir.filePath(Name);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Data) != Data.size())
      qFatal("cannot write the fixture %s", qPrintable(Path));
    return Path;
  }

private slots:
  void LoadsPictureWithItsBottomLeftColour() {
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Write(QStringLiteral("strip.bmp"), Rgb24(32, 16)));
    QCOMPARE(Bitmap.Width(), 32);
    QCOMPARE(Bitmap.Height(), 16);
    QCOMPARE(Bitmap.TransparentColor(), QColor(Qt::blue));
    QCOMPARE(Bitmap.Image().pixelColor(1, 15), QColor(Qt::red));
  }

  void ZeroLengthFileIsEmptyBitmap() {
    TBitmap Bitmap;
    // A real picture goes in first, so that the emptiness checked below comes from the second load
    // and not from a new bitmap.
    Bitmap.LoadFromFile(Write(QStringLiteral("picture.bmp"), Rgb24(2, 2)));
    Bitmap.LoadFromFile(Write(QStringLiteral("empty.bmp"), {}));
    QVERIFY(Bitmap.Empty());
    QVERIFY(!Bitmap.TransparentColor().isValid());
  }

  void CompleteRunLengthBodyLoads_data() {
    QTest::addColumn<QByteArray>("Data");
    QTest::newRow("ends with its end code") << Rle8(TwoRows);
    // The last code here ends a row, not the picture: once every row is filled, the end code may
    // be absent.
    QTest::newRow("ends with its last row")
        << Rle8(QByteArray("\x04\x01\x00\x00\x04\x00\x00\x00", 8));
  }
  void CompleteRunLengthBodyLoads() {
    QFETCH(QByteArray, Data);
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Write(QStringLiteral("rle.bmp"), Data));
    QCOMPARE(Bitmap.Image().pixelColor(0, 1), QColor(Qt::red));
    QCOMPARE(Bitmap.Image().pixelColor(0, 0), QColor(Qt::black));
  }

  void PicturesOfEveryDepthLoad_data() {
    QTest::addColumn<QImage::Format>("Format");
    QTest::newRow("1 bit") << QImage::Format_Mono;
    QTest::newRow("4 bits") << QImage::Format_Indexed8; // with a palette of two colours
    QTest::newRow("24 bits") << QImage::Format_RGB32;
    QTest::newRow("32 bits") << QImage::Format_ARGB32;
  }
  void PicturesOfEveryDepthLoad() {
    QFETCH(QImage::Format, Format);
    // Five pixels leave rows that need padding (15 bytes become 16 at 24 bits), and the odd pixel
    // is the bottom-left one, which gives the transparent colour.
    QImage Image(5, 3, QImage::Format_RGB32);
    Image.fill(Qt::white);
    Image.setPixelColor(0, 2, Qt::black);
    const QString Path = FDir.filePath(QStringLiteral("depth.bmp"));
    QVERIFY(Image.convertToFormat(Format).save(Path, "BMP"));
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Path);
    QCOMPARE(Bitmap.Width(), 5);
    QCOMPARE(Bitmap.TransparentColor(), QColor(Qt::black));
    QCOMPARE(Bitmap.Image().pixelColor(4, 0), QColor(Qt::white));
  }

  void MissingOrUnreadableFileNamesIt_data() {
    QTest::addColumn<QString>("Name");
    QTest::newRow("missing") << "missing.bmp";
    QTest::newRow("a folder") << "folder.bmp";
#ifndef _WIN32 // Windows has no named pipes in its file system
    QTest::newRow("a named pipe") << "pipe.bmp";
#endif
  }
  void MissingOrUnreadableFileNamesIt() {
    QFETCH(QString, Name);
    QDir(FDir.path()).mkdir(QStringLiteral("folder.bmp"));
#ifndef _WIN32
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the load
    // must fail without waiting. For later data rows the folder and pipe already exist, and these
    // calls change nothing.
    mkfifo(QFile::encodeName(FDir.filePath(QStringLiteral("pipe.bmp"))).constData(), 0600);
#endif
    // Lets the bare name be loaded, so the message is expected to hold just that name. The change
    // outlasts this test.
    QDir::setCurrent(FDir.path());
    TBitmap Bitmap;
    try {
      Bitmap.LoadFromFile(Name);
      QFAIL("no failure");
    } catch (const TFileOpenError& Error) {
      QCOMPARE(QString::fromUtf8(Error.what()), QStringLiteral("Cannot open file ") + Name);
    }
    QVERIFY(Bitmap.Empty());
  }

  void MalformedFileIsNotValid_data() {
    const QByteArray Good = Rgb24(4, 4);
    QTest::addColumn<QByteArray>("Data");
    QTest::newRow("text") << QByteArray("not a picture at all, just some text\n");
    QTest::newRow("one byte") << QByteArray("B");
    QTest::newRow("file header only") << Good.left(14);
    QTest::newRow("info header cut") << Good.left(30);
    QTest::newRow("wrong signature") << With(Good, 0, 'P', 1);
    QTest::newRow("unknown info header size") << With(Good, 14, 41);
    QTest::newRow("zero width") << With(Good, 18, 0);
    QTest::newRow("negative width") << With(Good, 18, 0xfffffffc);
    QTest::newRow("zero height") << With(Good, 22, 0);
    QTest::newRow("absurd width") << With(Good, 18, 0x7fffffff);
    QTest::newRow("absurd height") << With(Good, 22, 0x80000000);
    // Each side is plausible alone, but 40000 x 40000 pixels of 3 bytes come to 4.8 billion bytes,
    // more than 32 bits hold.
    QTest::newRow("absurd area") << With(With(Good, 18, 40000), 22, 40000);
    QTest::newRow("two planes") << With(Good, 26, 2, 2);
    QTest::newRow("7 bits per pixel") << With(Good, 28, 7, 2);
    QTest::newRow("unknown compression") << With(Good, 30, 9);
    QTest::newRow("run-length 24-bit") << With(Good, 30, 1);
    QTest::newRow("pixels past the end") << With(Good, 10, Good.size());
    QTest::newRow("pixels inside the header") << With(Good, 10, 20);
    // A row of 4 pixels is exactly 12 bytes, so the byte cut off is pixel data and not padding.
    QTest::newRow("truncated body") << Good.left(Good.size() - 1);
    QTest::newRow("huge picture, tiny file") << With(With(Good, 18, 4096), 22, 4096);
    // 256 entries of 4 bytes would need 1024 bytes after the headers, where the file has 16.
    QTest::newRow("palette past the end") << With(Rle8(TwoRows), 46, 256);
    QTest::newRow("more colours than bits") << With(Rle8(TwoRows), 46, 257);
    QTest::newRow("run-length top-down") << With(Rle8(TwoRows), 22, 0xfffffffe);
    QTest::newRow("run-length body cut") << Rle8(TwoRows.left(5));
    // The code announces four literal pixels and one follows; in the next row a skip needs two
    // bytes and has one.
    QTest::newRow("run-length literal cut") << Rle8(QByteArray("\x00\x04\x01", 3));
    QTest::newRow("run-length skip cut") << Rle8(QByteArray("\x00\x02\x01", 3));
    QTest::newRow("run-length absurd size") << With(With(Rle8(TwoRows), 18, 8192), 22, 8192);
  }
  void MalformedFileIsNotValid() {
    QFETCH(QByteArray, Data);
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Write(QStringLiteral("good.bmp"), Rgb24(2, 2)));
    try {
      Bitmap.LoadFromFile(Write(QStringLiteral("bad.bmp"), Data));
      QFAIL("no failure");
    } catch (const TInvalidBitmap& Error) {
      QCOMPARE(QString::fromUtf8(Error.what()), QStringLiteral("Bitmap image is not valid"));
    }
    // Still the width of the good picture: a failed load leaves the earlier one in place.
    QCOMPARE(Bitmap.Width(), 2);
  }
};

QTEST_GUILESS_MAIN(TBitmapTest)
#include "BitmapTest.moc"
