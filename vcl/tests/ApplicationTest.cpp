// The application object the programs make: its title, the names the desktop and a screen
// reader know it by, and that closing the main window ends the message loop with exit code 0
// even while another window is still open.

#include "vcl/Application.h"

#include "vcl/Form.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>

namespace {

TApplication* Application = nullptr;

} // namespace

class TApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void TheTitleIsTheProgramsName() {
    QCOMPARE(ApplicationTitle(), QStringLiteral("vcl_applicationtest"));
  }

  void TheDesktopKnowsItByItsMenuEntry() {
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("cz.dpsnastroje.Probe"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cz.dpsnastroje.Probe"));
  }

  void AScreenReaderSaysItsTitle() {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(Interface);
    QCOMPARE(Interface->role(), QAccessible::Application);
    QCOMPARE(Interface->text(QAccessible::Name), ApplicationTitle());
    QCOMPARE(Interface->text(QAccessible::Description), QCoreApplication::applicationFilePath());
  }

  void ClosingTheMainWindowEndsTheLoopWithZero() {
    TForm MainForm;
    QWidget Other;
    Other.show();
    bool ShownBeforeClosing = false;
    bool OtherOpenWhenClosing = false;
    QTimer::singleShot(0, &MainForm, [&] {
      ShownBeforeClosing = MainForm.isVisible();
      OtherOpenWhenClosing = Other.isVisible();
      MainForm.close();
    });
    // Were the loop to go on while a window is open, this would not return (the test's timeout).
    QCOMPARE(Application->Run(MainForm), 0);
    QVERIFY(ShownBeforeClosing);
    QVERIFY(OtherOpenWhenClosing);
  }
};

int main(int ArgC, char** ArgV) {
  TApplication Program(ArgC, ArgV, {"cz.dpsnastroje.Probe", "Probes the application object."});
  Application = &Program;
  TApplicationTest Test;
  return QTest::qExec(&Test, ArgC, ArgV);
}

#include "ApplicationTest.moc"
