// Ampella's lookups, "Zruš" and "Konec", as the user does them with the mouse.

#include "ampella/tests/Fixture.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

class TWindowTest : public TAmpellaTest {
  Q_OBJECT

private slots:
  void EveryStartLooksTheSame() {
    for (int Number = 1; Number <= 29; ++Number)
      QVERIFY(!FWindow->CheckBox(Number)->isChecked());
    QCOMPARE(FWindow->Display()->text(), QString());
    QVERIFY(FWindow->Heading()->isEnabled());
    // focusWidget() is null while the application has no focus, so this also needs the window to
    // be active.
    QCOMPARE(QApplication::focusWidget(), FWindow->CheckBox(1));
  }

  void TheLookupsRoad() {
    FWindow->Click(FWindow->CheckBox(8));  // 1 mm
    FWindow->Click(FWindow->CheckBox(22)); // 35 µm
    FWindow->Click(FWindow->CheckBox(27)); // 45 °C
    FWindow->Click(FWindow->Ok());
    QCOMPARE(FWindow->Display()->text(), QStringLiteral(" 6A "));
    QVERIFY(!FWindow->Heading()->isEnabled());

    // Unticks 45 °C, leaving no temperature rise. The lookup then finds no entry, and OK must keep
    // the old text and the remaining ticks.
    FWindow->Click(FWindow->CheckBox(27));
    FWindow->Click(FWindow->Ok());
    QCOMPARE(FWindow->Display()->text(), QStringLiteral(" 6A "));
    QVERIFY(!FWindow->Heading()->isEnabled());
    QVERIFY(FWindow->CheckBox(8)->isChecked() && FWindow->CheckBox(22)->isChecked());
    QVERIFY(!FWindow->CheckBox(27)->isChecked());

    FWindow->Click(FWindow->Clear());
    for (int Number = 1; Number <= 29; ++Number)
      QVERIFY(!FWindow->CheckBox(Number)->isChecked());
    QCOMPARE(FWindow->Display()->text(), QString());
    QVERIFY(FWindow->Heading()->isEnabled());
  }

  void OkWithNothingTickedLeavesTheDisplayEmptyAndGreysTheHeading() {
    FWindow->Click(FWindow->Ok());
    QCOMPARE(FWindow->Display()->text(), QString());
    // The heading goes grey on the press of OK itself, whether or not an entry was found.
    QVERIFY(!FWindow->Heading()->isEnabled());
  }

  // The texts are compared whole, so trimming blanks or adding a missing "A" would fail. In the
  // last row 0.1 mm and 10 mm are both ticked, as are 10 °C and 30 °C; the larger step counts,
  // giving the entry for 10 mm, 18 µm and 30 °C.
  void TheDisplayShowsTheEntryAsItStands_data() {
    QTest::addColumn<QList<int>>("Ticked");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("no letter A") << QList<int>{15, 21, 25} << " 4.5 ";
    QTest::newRow("no leading blank") << QList<int>{18, 21, 25} << "6.5A ";
    QTest::newRow("more than") << QList<int>{20, 24, 29} << " >35A ";
    QTest::newRow("largest step of each axis") << QList<int>{1, 20, 21, 25, 26} << " 12A ";
  }
  void TheDisplayShowsTheEntryAsItStands() {
    QFETCH(QList<int>, Ticked);
    QFETCH(QString, Shown);
    for (const int Number : Ticked)
      FWindow->Click(FWindow->CheckBox(Number));
    FWindow->Click(FWindow->Ok());
    QCOMPARE(FWindow->Display()->text(), Shown);
  }

  // Through the window, as the system delivers the mouse: the box under the pointer gets the
  // press, and keeps the mouse until the release.
  void ABoxTakesAClickAnywhereInItsRectangle_data() {
    QTest::addColumn<int>("Number");
    QTest::addColumn<QPoint>("Press");
    QTest::addColumn<QPoint>("Release");
    QTest::addColumn<bool>("Ticked");
    // CheckBox8 "1mm", CheckBox21 "18µm": short captions, far from the right edge at x 49.
    QTest::newRow("right of the caption") << 8 << QPoint(45, 8) << QPoint(45, 8) << true;
    // Each box's last row lies under the next box down, which is on top.
    QTest::newRow("right edge, lowest free row") << 21 << QPoint(49, 15) << QPoint(49, 15) << true;
    QTest::newRow("on the box") << 8 << QPoint(6, 8) << QPoint(6, 8) << true;
    QTest::newRow("just right of the rectangle") << 8 << QPoint(50, 8) << QPoint(50, 8) << false;
    QTest::newRow("just left of the rectangle") << 21 << QPoint(-1, 8) << QPoint(-1, 8) << false;
    QTest::newRow("released outside") << 8 << QPoint(45, 8) << QPoint(52, 8) << false;
    QTest::newRow("pressed outside") << 8 << QPoint(52, 8) << QPoint(45, 8) << false;
  }
  void ABoxTakesAClickAnywhereInItsRectangle() {
    QFETCH(int, Number);
    QFETCH(QPoint, Press);
    QFETCH(QPoint, Release);
    QFETCH(bool, Ticked);
    QCheckBox* Box = FWindow->CheckBox(Number);
    QCOMPARE(Box->size(), QSize(50, 17));
    QStyleOptionButton Option;
    Option.initFrom(Box);
    Option.text = Box->text();
    const QRect OwnArea = Box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &Option, Box);
    // The rows right of the caption would prove nothing if the caption reached that far.
    QVERIFY(OwnArea.right() < 45);
    QWindow* Window = FWindow->Form.windowHandle();
    QTest::mousePress(Window, Qt::LeftButton, {}, Box->mapTo(&FWindow->Form, Press));
    QTest::mouseMove(Window, Box->mapTo(&FWindow->Form, Release));
    QTest::mouseRelease(Window, Qt::LeftButton, {}, Box->mapTo(&FWindow->Form, Release));
    QCOMPARE(Box->isChecked(), Ticked);
    for (int Other = 1; Other <= 29; ++Other)
      QVERIFY(Other == Number || !FWindow->CheckBox(Other)->isChecked());
  }

  void ClearUnticksTheBoxesInNumberOrder() {
    QList<int> Unticked;
    // Ticked out of order on purpose, so that the expected ascending list cannot come from the
    // order of the clicks.
    for (const int Number : {29, 3, 17, 22}) {
      FWindow->Click(FWindow->CheckBox(Number));
      connect(FWindow->CheckBox(Number), &QCheckBox::toggled, this,
              [&Unticked, Number](bool Checked) {
                if (!Checked)
                  Unticked << Number;
              });
    }
    FWindow->Click(FWindow->Clear());
    // The parentheses keep the macro from taking the commas in the list as argument separators.
    QCOMPARE(Unticked, (QList<int>{3, 17, 22, 29}));
  }

  void KonecClosesTheWindowOnceAndChangesNothingElse() {
    FWindow->Click(FWindow->CheckBox(1));
    QSignalSpy Closed(&FWindow->Form, &TForm::Closed);
    FWindow->Click(FWindow->End());
    QCOMPARE(Closed.size(), 1);
    // The form and its controls are still read after closing, so closing must hide the window
    // without destroying it.
    QVERIFY(!FWindow->Form.isVisible());
    QVERIFY(FWindow->CheckBox(1)->isChecked());
    QVERIFY(FWindow->Heading()->isEnabled());
  }

  void ClosingTheWindowAsksNothing() {
    QSignalSpy Closed(&FWindow->Form, &TForm::Closed);
    // close() returns false when the close event is refused, so true shows that nothing held the
    // window open.
    QVERIFY(FWindow->Form.close());
    QCOMPARE(Closed.size(), 1);
  }
};

QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
