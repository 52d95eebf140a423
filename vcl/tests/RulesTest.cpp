// The application title, the period of the error box and the arithmetic of layout scaling.

#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/Scaling.h"

#include <QTest>

// Qt Test runs each slot once for every row of the slot named alike with _data, and QFETCH picks a
// value by its column's name, so the two names must agree.
class TRulesTest : public QObject {
  Q_OBJECT

private slots:
  // The directory goes first, then the rest is cut at its first period, and what follows the first
  // letter is put in lower case. In the other order "/opt/v1.2/AMPELLA" would be cut inside the
  // directory.
  void TitleFromFileName_data() {
    QTest::addColumn<QString>("Path");
    QTest::addColumn<QString>("Title");
    QTest::newRow("plain") << "/usr/bin/Ampella"
                           << "Ampella";
    QTest::newRow("upper case with extension") << "C:/BIN/CUPRILO.EXE"
                                               << "Cuprilo";
    QTest::newRow("first letter kept small") << "ampella"
                                             << "ampella";
    QTest::newRow("cut at the first period") << "/opt/Cuprilo.tar.gz"
                                             << "Cuprilo";
    QTest::newRow("period in the directory") << "/opt/v1.2/AMPELLA"
                                             << "Ampella";
    QTest::newRow("letters beyond ASCII") << "/x/ÚLOHA_ČÍSLO.bin"
                                          << "Úloha_číslo";
    QTest::newRow("nothing before the period") << "/x/.hidden"
                                               << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void TitleFromFileName() {
    QFETCH(QString, Path);
    QFETCH(QString, Title);
    // The slot hides the free function of the same name, so the call needs the leading colons.
    QCOMPARE(::TitleFromFileName(Path), Title);
  }

  // The expectation follows the executable's name, so renaming the test program breaks it.
  void RunningProgramsTitle() {
    QCOMPARE(ApplicationTitle(), QStringLiteral("vcl_rulestest")); // built as vcl_RulesTest
  }

  // Only the last character counts: a period is added when its code is above that of the period
  // itself, 0x2E. So "a-" (0x2D) stays as it is and "a/" (0x2F) gains one.
  void WithPeriod_data() {
    QTest::addColumn<QString>("Message");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("period") << "Printing in progress."
                            << "Printing in progress.";
    QTest::newRow("exclamation sorts below") << "Stop!"
                                             << "Stop!";
    QTest::newRow("blank sorts below") << "Cannot open file "
                                       << "Cannot open file ";
    QTest::newRow("hyphen sorts below") << "a-"
                                        << "a-";
    QTest::newRow("line break sorts below") << "two\nlines\n"
                                            << "two\nlines\n";
    QTest::newRow("slash sorts above") << "a/"
                                       << "a/.";
    QTest::newRow("question mark sorts above") << "Why?"
                                               << "Why?.";
    QTest::newRow("digit") << "Cannot open file x.bmp"
                           << "Cannot open file x.bmp.";
    QTest::newRow("letter beyond ASCII") << "Vstupní parametr není číslo"
                                         << "Vstupní parametr není číslo.";
    // With no last character to compare, the period is still added.
    QTest::newRow("empty") << ""
                           << ".";
  }
  void WithPeriod() {
    QFETCH(QString, Message);
    QFETCH(QString, Shown);
    QCOMPARE(::WithPeriod(Message), Shown);
  }

  void MulDiv_data() {
    QTest::addColumn<int>("Number");
    QTest::addColumn<int>("Numerator");
    QTest::addColumn<int>("Denominator");
    QTest::addColumn<int>("Result");
    QTest::newRow("rounds down") << 406 << 13 << 16 << 330;
    QTest::newRow("rounds up") << 309 << 13 << 16 << 251;
    // 24 * 13 / 16 is 19.5, which becomes 20; the mirrored cases below give -20, not -19.
    QTest::newRow("half away from zero") << 24 << 13 << 16 << 20;
    QTest::newRow("negative half away from zero") << -24 << 13 << 16 << -20;
    QTest::newRow("negative denominator") << 24 << 13 << -16 << -20;
    // The product, 6000000000, does not fit in 32 bits though the result does, so the
    // multiplication has to be done in a wider type.
    QTest::newRow("no overflow in between") << 2000000000 << 3 << 4 << 1500000000;
  }
  void MulDiv() {
    QFETCH(int, Number);
    QFETCH(int, Numerator);
    QFETCH(int, Denominator);
    QFETCH(int, Result);
    QCOMPARE(::MulDiv(Number, Numerator, Denominator), Result);
  }

  // Each density maps to a number, 96 to 13, 120 to 16 and 144 to 20; the screen's is the
  // numerator and the design's the denominator. Equal densities give 13 over 13, not reduced to 1
  // over 1.
  void ScaleBetween_data() {
    QTest::addColumn<int>("Design");
    QTest::addColumn<int>("Screen");
    QTest::addColumn<int>("Numerator");
    QTest::addColumn<int>("Denominator");
    QTest::newRow("120 shown at 96") << 120 << 96 << 13 << 16;
    QTest::newRow("96 shown at 96") << 96 << 96 << 13 << 13;
    QTest::newRow("96 shown at 144") << 96 << 144 << 20 << 13;
    // A design density of 0 yields the denominator 1, so scaling by the result does not divide by
    // zero.
    QTest::newRow("nonsense density") << 0 << 96 << 13 << 1;
  }
  void ScaleBetween() {
    QFETCH(int, Design);
    QFETCH(int, Screen);
    QFETCH(int, Numerator);
    QFETCH(int, Denominator);
    const TScale Scale = ::ScaleBetween(Design, Screen);
    QCOMPARE(Scale.Numerator, Numerator);
    QCOMPARE(Scale.Denominator, Denominator);
  }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TRulesTest)
#include "RulesTest.moc"
