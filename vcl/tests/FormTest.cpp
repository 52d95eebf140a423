// A form from a .ui designed at 120 pixels per inch: its scaling to the screen, its border and
// place, and the keyboard rules that Ampella's window does not show.

#include "vcl/Form.h"

#include "ui_TestForm.h"
#include "vcl/BitBtn.h"
#include "vcl/Fonts.h"
#include "vcl/testing/Keys.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a form from a generated layout and checks the window it becomes: scaled geometry and
// fonts, frame, place on the screen, and what keys do in it. The form's constructor has setupUi
// create the widgets before it calls Loaded(), and the expected numbers are those found after
// both. QTest calls init() before each test and cleanup() after it, so a test gets a fresh form,
// already shown and active, and may move, close or refocus it freely.
class TTestForm : public TForm {
public:
  TTestForm() {
    Ui.setupUi(this);
    Loaded();
  }
  // Public, so that the tests reach the widgets of the layout by name.
  Ui::TTestForm Ui;
};

} // namespace

class TFormTest : public QObject {
  Q_OBJECT

public:
  // Before the application object, as the programs start: the faces chosen.
  static void initMain() { ChooseFaces(); }

private slots:
  void init() {
    FForm = std::make_unique<TTestForm>();
    FForm->show();
    // Keyboard focus takes effect in an active window, so the key tests depend on this wait. When
    // it fails, QTest skips the test function.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
  }
  // Destroys the form before the next init(). Assigning over a live one would build the second
  // form while the first still exists.
  void cleanup() { FForm.reset(); }

  void TheDesignShrinksBy13To16At96PixelsPerInch() {
    QCOMPARE(qRound(FForm->screen()->logicalDotsPerInchY()), 96);
    QCOMPARE(FForm->ClientArea()->size(), QSize(330, 251));
    QCOMPARE(FForm->Ui.Edit1->geometry(), QRect(65, 91, 40, 21));
    QCOMPARE(FForm->Ui.GroupBox1->geometry(), QRect(144, 88, 177, 154));
    QCOMPARE(FForm->Ui.BitBtn1->geometry(), QRect(85, 0, 72, 32)); // inside the group box
    QCOMPARE(FForm->Ui.Edit1->font().pixelSize(), 15);
    QCOMPARE(FForm->Ui.BitBtn1->font().pixelSize(), 16);
    QCOMPARE(FForm->font().pixelSize(), 13);
    QCOMPARE(FForm->Ui.BitBtn2->font().pixelSize(), 13); // from the form
  }

#ifndef _WIN32
  // "Arial" is not installed here: its stand-in, from the OpenType file of the face, not its
  // Type 1 twin, in the faces the programs choose before their application object.
  void AFamilyNotInstalledIsDrawnInItsStandIn() {
    const QRawFont Face = QRawFont::fromFont(FForm->Ui.Edit1->font());
    QCOMPARE(Face.familyName().section(QStringLiteral(" ["), 0, 0), QStringLiteral("Nimbus Sans"));
    QCOMPARE(Face.styleName(), QStringLiteral("Bold"));
    QVERIFY(!Face.fontTable("CFF ").isEmpty());
  }
#endif

  void TheMenuBarLiesAboveTheClientArea() {
    QVERIFY(FForm->Ui.MainMenu1->isVisible());
    QCOMPARE(FForm->ClientArea()->y(), FForm->Ui.MainMenu1->height());
    // The menu bar adds to the form's height and takes nothing from the client area: a bar 21
    // pixels high gives 272. Its height depends on the style, so it is read from the widget.
    QCOMPARE(FForm->size(), QSize(330, 251 + FForm->Ui.MainMenu1->height()));
  }

  void TheWindowHasAFixedSizeAndOnlyACloseButton() {
    // Equal limits are what makes a size fixed in Qt.
    QCOMPARE(FForm->minimumSize(), FForm->maximumSize());
    const Qt::WindowFlags Flags = FForm->windowFlags();
    QVERIFY(Flags & Qt::WindowCloseButtonHint);
    QVERIFY(Flags & Qt::WindowTitleHint);
    QVERIFY(!(Flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(Flags & Qt::WindowMaximizeButtonHint));
#ifdef _WIN32
    // Windows gives a window a frame that resizes it, whatever its size, but for a dialog's.
    const LONG_PTR Style = GetWindowLongPtrW(reinterpret_cast<HWND>(FForm->winId()), GWL_STYLE);
    // The native style is read because the Qt flags above can be right while the frame is still
    // one that resizes.
    QVERIFY(!(Style & WS_THICKFRAME));
    QVERIFY(!(Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)));
#endif
  }

  void TheWindowIsCentredWhenFirstShown() {
    const QPoint Centre = FForm->screen()->availableGeometry().center();
    QVERIFY((FForm->frameGeometry().center() - Centre).manhattanLength() <= 1);
    // Showing the form again must not centre it again; a place it was moved to survives hide() and
    // show().
    FForm->move(10, 20);
    FForm->hide();
    FForm->show();
    QCOMPARE(FForm->pos(), QPoint(10, 20));
  }

  void APictureStoredInTheLayoutIsLoaded() {
    QCOMPARE(FForm->Ui.BitBtn1->Glyph().size(), QSize(18, 18));
    QCOMPARE(FForm->Ui.BitBtn1->NumGlyphs(), 1);
  }

  void ClosingIsReportedOnce() {
    QSignalSpy Closed(FForm.get(), &TForm::Closed);
    FForm->close();
    // The spy is gone before cleanup() destroys the form, so the count covers close() alone.
    QCOMPARE(Closed.size(), 1);
  }

  void ALetterIsTypedIntoATextFieldButAltPressesItsButton() {
    QSignalSpy New(FForm->Ui.BitBtn1, &QAbstractButton::clicked);
    FForm->Ui.Edit1->setFocus();
    // Without Alt the letter belongs to the text field, though it is also the mnemonic of BitBtn1.
    QTest::keyClick(FForm->Ui.Edit1, Qt::Key_N);
    TypeCharacter(FForm->Ui.Edit1, QStringLiteral("š"));
    QCOMPARE(FForm->Ui.Edit1->text(), QStringLiteral("nš"));
    QCOMPARE(New.size(), 0);
    QTest::keyClick(FForm->Ui.Edit1, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(New.size(), 1);
    // Alt+N must press the button without typing an n as well.
    QCOMPARE(FForm->Ui.Edit1->text(), QStringLiteral("nš"));
  }

  void ALetterBeyondASCIIPressesItsButtonFromAButton() {
    QSignalSpy Save(FForm->Ui.BitBtn2, &QAbstractButton::clicked);
    FForm->Ui.BitBtn1->setFocus();
    // Capital and small letter both count, one click each, which makes the two below. The focus is
    // on another button, where no text field takes the letter.
    TypeCharacter(FForm->Ui.BitBtn1, QStringLiteral("Š"), Qt::ShiftModifier);
    TypeCharacter(FForm->Ui.BitBtn1, QStringLiteral("š"));
    QCOMPARE(Save.size(), 2);
  }

  void CtrlWithALetterIsNoMnemonic() {
    QSignalSpy New(FForm->Ui.BitBtn1, &QAbstractButton::clicked);
    // From a button a plain letter would act as a mnemonic, so Ctrl is what makes the difference
    // here.
    FForm->Ui.BitBtn2->setFocus();
    QTest::keyClick(FForm->Ui.BitBtn2, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(New.size(), 0);
  }

  void EnterWithoutADefaultButtonDoesNothingInATextField() {
    QSignalSpy New(FForm->Ui.BitBtn1, &QAbstractButton::clicked);
    FForm->Ui.Edit1->setFocus();
    QTest::keyClick(FForm->Ui.Edit1, Qt::Key_Return);
    QCOMPARE(New.size(), 0);
    // Enter must not close the window either.
    QVERIFY(FForm->isVisible());
  }

  void ArrowsAmongRadioButtonsCheckThem() {
    FForm->Ui.RadioButton1->setChecked(true);
    FForm->Ui.RadioButton1->setFocus();
    // The arrow moves the focus and the check mark together, and the group then unchecks the first
    // button.
    QTest::keyClick(FForm->Ui.RadioButton1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), FForm->Ui.RadioButton2);
    QVERIFY(FForm->Ui.RadioButton2->isChecked());
    QVERIFY(!FForm->Ui.RadioButton1->isChecked());
  }

  void ArrowsFromAButtonStayInItsGroup() {
    FForm->Ui.BitBtn2->setFocus();
    QTest::keyClick(FForm->Ui.BitBtn2, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), FForm->Ui.BitBtn1);
    QTest::keyClick(FForm->Ui.BitBtn1, Qt::Key_Left); // round to the last of the group
    // Which widget comes last is left open; it has to be in the group box and not the button the
    // key was sent to.
    QVERIFY(QApplication::focusWidget()->parentWidget() == FForm->Ui.GroupBox1);
    QVERIFY(QApplication::focusWidget() != FForm->Ui.BitBtn1);
  }

private:
  std::unique_ptr<TTestForm> FForm;
};

QTEST_MAIN(TFormTest)
#include "FormTest.moc"
