// Ampella's keyboard: Enter, Escape, the mnemonics of "Zruš" and "Konec", Space, the arrow keys
// within a group, the tab order and the read-only display.

#include "ampella/tests/Fixture.h"

#include <QClipboard>

namespace {

// The outcomes exclude one another: a key expected to do one of them must not cause another as
// well.
enum class TEffect { None, Ok, Clear, End };

// One keystroke as a widget receives it. Text is kept apart from Code because a key event carries
// both, and the same code can come with different text: Key_K appears below with "k", "K" and a
// control character.
struct TKey {
  Qt::Key Code;
  QString Text;
  Qt::KeyboardModifiers Modifiers;
};

// Sends the text exactly as given, where QTest::keyClick would derive it from the key. The release
// goes to the same widget even if the press has closed the window or moved the focus.
void Press(QWidget* Target, const TKey& Key) {
  QTest::sendKeyEvent(QTest::Press, Target, Key.Code, Key.Text, Key.Modifiers);
  QTest::sendKeyEvent(QTest::Release, Target, Key.Code, Key.Text, Key.Modifiers);
}

} // namespace

// Lets a QVariant hold a TKey, as the Key column of the test data requires. It specialises a Qt
// template, so it must stand outside the anonymous namespace and before the first use of the type.
Q_DECLARE_METATYPE(TKey)

class TKeyboardTest : public TAmpellaTest {
  Q_OBJECT

private slots:
  // Sends the key to whichever widget has the focus once the window is open, so it tests the
  // starting focus too: on the display a plain k would do nothing.
  void PlainKRightAfterStartEndsTheProgram() {
    Press(QApplication::focusWidget(), {Qt::Key_K, QStringLiteral("k"), Qt::NoModifier});
    QVERIFY(!FWindow->Form.isVisible());
  }

  // Qt Test calls the function of the same name once for each row, with init and cleanup around
  // it, so a row that closes the window doesn't disturb the next.
  void KeysPressTheirButtons_data() {
    QTest::addColumn<QString>("Focus");
    QTest::addColumn<TKey>("Key");
    QTest::addColumn<TEffect>("Effect");
    const TKey Enter{Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier};
    // Qt gives the keypad's Enter its own key code and sets KeypadModifier. That modifier must not
    // block the key as Shift, Ctrl and Alt do in the rows below.
    const TKey KeypadEnter{Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier};
    QTest::newRow("Enter on a check box") << "CheckBox1" << Enter << TEffect::Ok;
    QTest::newRow("keypad Enter on a check box") << "CheckBox27" << KeypadEnter << TEffect::Ok;
    QTest::newRow("Enter on the display") << "Edit1" << Enter << TEffect::Ok;
    QTest::newRow("Enter on OK") << "BitBtn1" << Enter << TEffect::Ok;
    QTest::newRow("Enter on Zruš") << "BitBtn3" << Enter << TEffect::Clear;
    QTest::newRow("Enter on Konec") << "BitBtn2" << Enter << TEffect::End;
    QTest::newRow("Shift+Enter") << "CheckBox1"
                                 << TKey{Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier}
                                 << TEffect::None;
    QTest::newRow("Ctrl+Enter") << "CheckBox1"
                                << TKey{Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier}
                                << TEffect::None;
    QTest::newRow("Alt+Enter") << "CheckBox1"
                               << TKey{Qt::Key_Return, QStringLiteral("\r"), Qt::AltModifier}
                               << TEffect::None;
    // A focused button doesn't react to Enter with Shift either, although plain Enter presses it.
    QTest::newRow("Shift+Enter on Zruš")
        << "BitBtn3" << TKey{Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier}
        << TEffect::None;
    QTest::newRow("Shift+Enter on the display")
        << "Edit1" << TKey{Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier}
        << TEffect::None;
    const TKey Escape{Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier};
    QTest::newRow("Escape on a check box") << "CheckBox1" << Escape << TEffect::None;
    QTest::newRow("Escape on the display") << "Edit1" << Escape << TEffect::None;
    QTest::newRow("Escape on Konec") << "BitBtn2" << Escape << TEffect::None;

    const TKey K{Qt::Key_K, QStringLiteral("k"), Qt::NoModifier};
    QTest::newRow("k on a check box") << "CheckBox1" << K << TEffect::End;
    QTest::newRow("K on a check box")
        << "CheckBox1" << TKey{Qt::Key_K, QStringLiteral("K"), Qt::ShiftModifier} << TEffect::End;
    QTest::newRow("Alt+K on a check box")
        << "CheckBox1" << TKey{Qt::Key_K, QStringLiteral("k"), Qt::AltModifier} << TEffect::End;
    QTest::newRow("k on a check box of another group") << "CheckBox25" << K << TEffect::End;
    QTest::newRow("z on a check box")
        << "CheckBox1" << TKey{Qt::Key_Z, QStringLiteral("z"), Qt::NoModifier} << TEffect::Clear;
    QTest::newRow("Alt+Z on a check box")
        << "CheckBox1" << TKey{Qt::Key_Z, QStringLiteral("z"), Qt::AltModifier} << TEffect::Clear;
    QTest::newRow("z on OK") << "BitBtn1" << TKey{Qt::Key_Z, QStringLiteral("z"), Qt::NoModifier}
                             << TEffect::Clear;
    QTest::newRow("k on Zruš") << "BitBtn3" << K << TEffect::End;
    // On the display a letter without Alt presses no button, even though the field is read-only;
    // with Alt the mnemonics work there too.
    QTest::newRow("k on the display") << "Edit1" << K << TEffect::None;
    QTest::newRow("Z on the display")
        << "Edit1" << TKey{Qt::Key_Z, QStringLiteral("Z"), Qt::ShiftModifier} << TEffect::None;
    QTest::newRow("Alt+K on the display")
        << "Edit1" << TKey{Qt::Key_K, QStringLiteral("k"), Qt::AltModifier} << TEffect::End;
    QTest::newRow("Alt+Z on the display")
        << "Edit1" << TKey{Qt::Key_Z, QStringLiteral("z"), Qt::AltModifier} << TEffect::Clear;
    // With Ctrl the text is the control character 0x0b while the code is still Key_K, so the code
    // alone must not be enough to press Konec.
    QTest::newRow("Ctrl+K on a check box")
        << "CheckBox1" << TKey{Qt::Key_K, QStringLiteral("\x0b"), Qt::ControlModifier}
        << TEffect::None;
    QTest::newRow("a letter that is no mnemonic")
        << "CheckBox1" << TKey{Qt::Key_X, QStringLiteral("x"), Qt::NoModifier} << TEffect::None;
    // Comes with Key_unknown, so only the text tells which letter was typed; "ž" must not pass for
    // the z of Zruš.
    QTest::newRow("a letter beyond ASCII")
        << "CheckBox1" << TKey{Qt::Key_unknown, QStringLiteral("ž"), {}} << TEffect::None;
  }
  void KeysPressTheirButtons() {
    QFETCH(QString, Focus);
    QFETCH(TKey, Key);
    QFETCH(TEffect, Effect);
    // Zruš would untick the box, OK would grey the heading, Konec would close the window.
    FWindow->CheckBox(21)->setChecked(true);
    QWidget* Target = FWindow->Control(Focus);
    Target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), Target);

    Press(Target, Key);
    // Each comparison works both ways: the sign must appear for its own effect and stay away for
    // the other three.
    QCOMPARE(!FWindow->Heading()->isEnabled(), Effect == TEffect::Ok);
    QCOMPARE(!FWindow->CheckBox(21)->isChecked(), Effect == TEffect::Clear);
    QCOMPARE(!FWindow->Form.isVisible(), Effect == TEffect::End);
    // Holds after OK as well: only box 21, a thickness, is checked, so LookUpCurrent finds no
    // width and no rise and the display stays empty.
    QCOMPARE(FWindow->Display()->text(), QString());
  }

  void SpaceTogglesTheCheckBoxOrPressesTheButton() {
    FWindow->CheckBox(5)->setFocus();
    QTest::keyClick(FWindow->CheckBox(5), Qt::Key_Space);
    QVERIFY(FWindow->CheckBox(5)->isChecked());
    QTest::keyClick(FWindow->CheckBox(5), Qt::Key_Space);
    QVERIFY(!FWindow->CheckBox(5)->isChecked());
    // A Space that also pressed OK would have greyed the heading.
    QVERIFY(FWindow->Heading()->isEnabled());

    FWindow->CheckBox(5)->setChecked(true);
    FWindow->Clear()->setFocus();
    QTest::keyClick(FWindow->Clear(), Qt::Key_Space);
    QVERIFY(!FWindow->CheckBox(5)->isChecked());
    FWindow->Ok()->setFocus();
    QTest::keyClick(FWindow->Ok(), Qt::Key_Space);
    QVERIFY(!FWindow->Heading()->isEnabled());
    // Konec comes last because it closes the window that the steps before it need.
    FWindow->End()->setFocus();
    QTest::keyClick(FWindow->End(), Qt::Key_Space);
    QVERIFY(!FWindow->Form.isVisible());
  }

  // The rows treat each group of check boxes as a closed ring in number order: 10 leads to 11, 20
  // to 1, 24 back to 21, and from 25 the step back goes to 29. The display is the exception, where
  // the arrow key stays with the text field.
  void ArrowsMoveWithinTheGroup_data() {
    QTest::addColumn<QString>("From");
    QTest::addColumn<Qt::Key>("Key");
    QTest::addColumn<QString>("To");
    QTest::newRow("down") << "CheckBox1" << Qt::Key_Down << "CheckBox2";
    QTest::newRow("right") << "CheckBox1" << Qt::Key_Right << "CheckBox2";
    QTest::newRow("up") << "CheckBox2" << Qt::Key_Up << "CheckBox1";
    QTest::newRow("left") << "CheckBox2" << Qt::Key_Left << "CheckBox1";
    QTest::newRow("into the next column") << "CheckBox10" << Qt::Key_Down << "CheckBox11";
    QTest::newRow("round at the end") << "CheckBox20" << Qt::Key_Down << "CheckBox1";
    QTest::newRow("round at the start") << "CheckBox1" << Qt::Key_Up << "CheckBox20";
    QTest::newRow("thicknesses round") << "CheckBox24" << Qt::Key_Down << "CheckBox21";
    QTest::newRow("rises round") << "CheckBox25" << Qt::Key_Left << "CheckBox29";
    QTest::newRow("buttons") << "BitBtn1" << Qt::Key_Right << "BitBtn2";
    QTest::newRow("buttons back") << "BitBtn3" << Qt::Key_Up << "BitBtn2";
    QTest::newRow("in the display the caret moves") << "Edit1" << Qt::Key_Left << "Edit1";
  }
  void ArrowsMoveWithinTheGroup() {
    QFETCH(QString, From);
    QFETCH(Qt::Key, Key);
    QFETCH(QString, To);
    QWidget* Start = FWindow->Control(From);
    Start->setFocus();
    QTest::keyClick(Start, Key);
    QCOMPARE(QApplication::focusWidget()->objectName(), To);
    // The arrows may move only the focus; no box on the way may become checked.
    for (int Number = 1; Number <= 29; ++Number)
      QVERIFY(!FWindow->CheckBox(Number)->isChecked());
  }

  // The focus starts on CheckBox1, so the list begins with box 2 and ends on the return to box 1.
  // That makes 28 boxes, three buttons, the display and box 1 again: 33 Tabs, which shows that the
  // order is a closed ring with no other stop.
  void TabOrder() {
    QStringList Expected;
    for (int Number = 2; Number <= 29; ++Number)
      Expected << QStringLiteral("CheckBox%1").arg(Number);
    Expected << QStringLiteral("BitBtn1") << QStringLiteral("BitBtn2") << QStringLiteral("BitBtn3")
             << QStringLiteral("Edit1") << QStringLiteral("CheckBox1");
    QStringList Visited;
    for (int Step = 0; Step < Expected.size(); ++Step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(Visited, Expected);
  }

  // Checks 1 mm, 35 µm and 45 °C so that OK fills the display, then steps backwards from the first
  // box. That wraps round to the display, whose whole text must be selected, blanks included.
  void TheDisplayTakesTheFocusLastAndIsSelectedWhole() {
    FWindow->CheckBox(8)->setChecked(true);
    FWindow->CheckBox(22)->setChecked(true);
    FWindow->CheckBox(27)->setChecked(true);
    FWindow->Ok()->click();
    FWindow->CheckBox(1)->setFocus();
    QTest::keyClick(FWindow->CheckBox(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), FWindow->Display());
    QCOMPARE(FWindow->Display()->selectedText(), QStringLiteral(" 6A "));
  }

  void TheDisplayCanBeCopiedButNotEdited() {
    FWindow->Display()->setText(QStringLiteral(" 6A "));
    // QLineEdit selects its whole text when the focus arrives by Tab; without a selection Ctrl+C
    // would copy nothing.
    FWindow->Display()->setFocus(Qt::TabFocusReason);
    QLineEdit* Edit1 = FWindow->Display();
    QTest::keyClick(Edit1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 6A "));
    // Puts a different text on the clipboard, so that a paste which took effect would show.
    // Pasting " 6A " over the selected " 6A " would go unnoticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    Press(Edit1, {Qt::Key_A, QStringLiteral("a"), Qt::NoModifier});
    Press(Edit1, {Qt::Key_unknown, QStringLiteral("ž"), Qt::NoModifier});
    Press(Edit1, {Qt::Key_5, QStringLiteral("5"), Qt::NoModifier});
    QTest::keyClick(Edit1, Qt::Key_Backspace);
    QTest::keyClick(Edit1, Qt::Key_Delete);
    QTest::keyClick(Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Edit1, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Edit1->text(), QStringLiteral(" 6A "));
    QVERIFY(Edit1->isReadOnly());
    QVERIFY(FWindow->Form.isVisible());
  }
};

// The test class with Q_OBJECT is declared in a .cpp file, so the code that moc generates for it
// has to be included below; without it the program doesn't link.
QTEST_MAIN(TKeyboardTest)
#include "KeyboardTest.moc"
