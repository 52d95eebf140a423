#include "vcl/Application.h"

#include "vcl/Fonts.h"
#include "vcl/Form.h"

#include <QFileInfo>
#include <QStyle>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// While the application object is made: what the process writes on stderr goes to Captured,
// the real stderr is kept as RealStderr.
std::FILE* Captured = nullptr;
int RealStderr = -1;
QtMessageHandler Previous = nullptr;
QByteArray StartingProgram;

QByteArray Variable(const char* Name) {
  return qEnvironmentVariable(Name).toLocal8Bit();
}

// Why no window could be opened, from what the platform is told to use.
QByteArray NoDisplayReason() {
  const QByteArray Platform = Variable("QT_QPA_PLATFORM");
  if (!Platform.isEmpty())
    return "the platform \"" + Platform + "\" named by QT_QPA_PLATFORM could not be started";
  const QByteArray X = Variable("DISPLAY");
  const QByteArray Wayland = Variable("WAYLAND_DISPLAY");
  if (X.isEmpty() && Wayland.isEmpty())
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  QByteArray Named;
  if (!X.isEmpty())
    Named = "DISPLAY=" + X;
  if (!Wayland.isEmpty())
    Named += (Named.isEmpty() ? "" : ", ") + QByteArray("WAYLAND_DISPLAY=") + Wayland;
  return "the display could not be reached (" + Named + ")";
}

void WatchMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    Previous(Type, Context, Text);
    return;
  }
  // The platform could not be started; it would abort with advice that does not apply, after
  // what it and the display libraries said on the way.
  const QByteArray Line = StartingProgram + ": cannot open a window: " + NoDisplayReason() + "\n";
  [[maybe_unused]] const ssize_t Written =
      ::write(RealStderr, Line.constData(), static_cast<std::size_t>(Line.size()));
  std::_Exit(1);
}

} // namespace

QString TitleFromFileName(const QString& FilePath) {
  const QString Name = QFileInfo(FilePath).fileName();
  const QString Stem = Name.left(Name.indexOf(QLatin1Char('.')));
  return Stem.left(1) + Stem.mid(1).toLower();
}

QString ApplicationTitle() {
  return TitleFromFileName(QCoreApplication::applicationFilePath());
}

TApplication::TStartWatch::TStartWatch(const char* ArgV0) {
  StartingProgram = TitleFromFileName(QString::fromLocal8Bit(ArgV0)).toLocal8Bit();
  std::fflush(stderr);
  Captured = std::tmpfile();
  if (Captured) {
    RealStderr = ::dup(STDERR_FILENO);
    ::dup2(::fileno(Captured), STDERR_FILENO);
  } else {
    RealStderr = STDERR_FILENO;
  }
  Previous = qInstallMessageHandler(WatchMessage);
}

void TApplication::TStartWatch::Release() {
  qInstallMessageHandler(Previous);
  if (!Captured)
    return;
  // The application object is there: what was said on the way goes to stderr after all.
  std::fflush(stderr);
  ::dup2(RealStderr, STDERR_FILENO);
  ::close(RealStderr);
  RealStderr = STDERR_FILENO;
  std::rewind(Captured);
  char Buffer[4096];
  for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Captured)) > 0;)
    std::fwrite(Buffer, 1, Read, stderr);
  std::fclose(Captured);
  Captured = nullptr;
}

TApplication::TApplication(int& ArgC, char** ArgV, const TProgramInfo& Program)
    : FStartWatch(ArgV[0]), FFontsChosen((ChooseFaces(), true)), FApplication(ArgC, ArgV) {
  FStartWatch.Release();
  // The window manager's class (X11 WM_CLASS) and the Wayland app id: the desktop ties the
  // windows to the menu entry, its icon and its name by them.
  QCoreApplication::setApplicationName(QString::fromLatin1(Program.DesktopId));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(Program.DesktopId));
  // The same look on every desktop: no theme or style of the desktop is taken over.
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(QApplication::style()->standardPalette());
  // Only closing the main window ends the program; a dialog closed before it is shown must not.
  QApplication::setQuitOnLastWindowClosed(false);
}

int TApplication::Run(TForm& MainForm) {
  QObject::connect(&MainForm, &TForm::Closed, &FApplication, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  MainForm.show();
  return QApplication::exec();
}
