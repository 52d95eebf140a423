// Drives Cuprilo's window for the end-to-end print test (vcl/testing/print-e2e.sh):
//   cuprilo_print_driver SAMPLES GRAB.png [GO]
// In a working directory of its own holding the eight button pictures from SAMPLES, it types a
// passing measurement, presses "Počitat", saves the grab of the client area to GRAB.png and
// presses "Tísk" with Alt+T; with GO, only once a file GO exists, so that a test can change the
// print server between the window's start and the press (waiting at most a minute, the window
// taking its events). Exit status 0 when no error box appeared, 1 with the error box's
// text on stderr, 2 when the window could not be driven so far. On stdout it writes how the
// window fared from the press to the end of the print or the error box, asked the client area to
// repaint every 50 ms: "waited MS longest-without-paint MS busy 0|1".
#include "cuprilo/tests/Fixture.h"
#include "vcl/Application.h"
#include "vcl/RadioButton.h"
#include "vcl/testing/WaitWatch.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace {

int Fail(const QString& Why) {
  std::fprintf(stderr, "cuprilo_print_driver: %s\n", qPrintable(Why));
  return 2;
}

bool CopyPictures(const QString& Samples, const QTemporaryDir& Directory) {
  if (!Directory.isValid())
    return false;
  for (const QString& Name : PictureFiles)
    if (!QFile::copy(QDir(Samples).filePath(Name), Directory.filePath(Name)))
      return false;
  return QDir::setCurrent(Directory.path());
}

int Drive(TForm1& Form, TDialogRecorder& Dialogs, const QString& GrabPath, const QString& Go) {
  if (!QTest::qWaitForWindowActive(&Form))
    return Fail(QStringLiteral("the window did not become active"));
  if (!Dialogs.Records.empty())
    return Fail(QStringLiteral("the window opened with: ") + Dialogs.Texts().join(u' '));

  Evaluate(Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
           QStringLiteral("1"), QStringLiteral("49.1"));
  const QString Result = Control<QLineEdit>(Form, "Edit4")->text();
  if (!Dialogs.Records.empty() || Result != QStringLiteral("42.05") ||
      !Control<TRadioButton>(Form, "RadioButton1")->isChecked())
    return Fail(QStringLiteral("no computed pass; the result shows \"%1\"").arg(Result));
  if (!Form.ClientArea()->grab().save(GrabPath))
    return Fail(QStringLiteral("cannot write ") + GrabPath);
  if (!Go.isEmpty() && !QTest::qWaitFor([&Go] { return QFileInfo::exists(Go); }, 60000))
    return Fail(QStringLiteral("no ") + Go + QStringLiteral(" within a minute"));

  // Focus and pictures stay as they are: the page must show what the grab does.
  {
    TWaitWatch Watch(*Form.ClientArea());
    Dialogs.OnDialog = [&Watch] { Watch.Stop(); };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    Watch.Stop();
    Dialogs.OnDialog = nullptr;
    std::printf("waited %lld longest-without-paint %lld busy %d\n", Watch.Elapsed(),
                Watch.LongestWithoutPaint(), int(Watch.BusyThroughout()));
  }
  if (Dialogs.Records.empty())
    return 0;
  std::fprintf(stderr, "%s\n", qPrintable(Dialogs.Records.back().Text));
  return 1;
}

} // namespace

int main(int ArgC, char** ArgV) {
  TApplication Application(ArgC, ArgV, {"cz.dpsnastroje.Cuprilo", "Prints Cuprilo's window."});
  if (ArgC != 3 && ArgC != 4)
    return Fail(QStringLiteral("usage: cuprilo_print_driver SAMPLES GRAB.png [GO]"));
  const QString GrabPath = QFileInfo(QString::fromLocal8Bit(ArgV[2])).absoluteFilePath();
  // Beside the grab, not in the temporary folder: one run of the test gives it none.
  const QTemporaryDir Directory(QFileInfo(GrabPath).absolutePath() +
                                QStringLiteral("/cuprilo-XXXXXX"));
  if (!CopyPictures(QString::fromLocal8Bit(ArgV[1]), Directory))
    return Fail(QStringLiteral("cannot make a working directory with the pictures"));

  TDialogRecorder Dialogs;
  TForm1 Form1;
  int Status = 2;
  QTimer::singleShot(0, &Form1, [&] {
    Status =
        Drive(Form1, Dialogs, GrabPath, ArgC == 4 ? QString::fromLocal8Bit(ArgV[3]) : QString());
    Form1.close();
  });
  Application.Run(Form1);
  return Status;
}
