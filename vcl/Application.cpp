#include "vcl/Application.h"

#include "language/Language.h"
#include "vcl/Fonts.h"
#include "vcl/Form.h"

#include <QAccessibleObject>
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
QString StartingProgram;

QString Local(const char* Text) {
  return QString::fromLocal8Bit(Text);
}

// Why no window could be opened, from what the platform is told to use.
QString NoDisplayReason() {
  const QString Platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!Platform.isEmpty())
    return Local(Translate("the platform \"%1\" named by QT_QPA_PLATFORM could not be started"))
        .arg(Platform);
  const QString X = qEnvironmentVariable("DISPLAY");
  const QString Wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (X.isEmpty() && Wayland.isEmpty())
    return Local(Translate("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
  QStringList Named;
  if (!X.isEmpty())
    Named << QStringLiteral("DISPLAY=") + X;
  if (!Wayland.isEmpty())
    Named << QStringLiteral("WAYLAND_DISPLAY=") + Wayland;
  return Local(Translate("the display could not be reached (%1)"))
      .arg(Named.join(QStringLiteral(", ")));
}

void WatchMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    Previous(Type, Context, Text);
    return;
  }
  // The platform could not be started; it would abort with advice that does not apply, after
  // what it and the display libraries said on the way.
  const QByteArray Line = Local(Translate("%1: cannot open a window: %2"))
                              .arg(StartingProgram, NoDisplayReason())
                              .toLocal8Bit() +
                          '\n';
  [[maybe_unused]] const ssize_t Written =
      ::write(RealStderr, Line.constData(), static_cast<std::size_t>(Line.size()));
  std::_Exit(1);
}

// A screen reader names a program by the accessible name of its application object, which Qt
// takes from the application name; that is the desktop id, for the window class.
class TAccessibleApplication : public QAccessibleApplication {
public:
  QString text(QAccessible::Text Kind) const override {
    return Kind == QAccessible::Name ? ApplicationTitle() : QAccessibleApplication::text(Kind);
  }
};

QAccessibleInterface* AccessibleApplication(const QString&, QObject* Object) {
  return Object == qApp ? new TAccessibleApplication : nullptr;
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
  StartingProgram = TitleFromFileName(QString::fromLocal8Bit(ArgV0));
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
  // The window manager's class (X11 WM_CLASS, from the application name when the first window
  // is made) and the Wayland app id (from the desktop file name): the desktop ties the windows
  // to the menu entry, its icon and its name by them. A screen reader says the program's name.
  QCoreApplication::setApplicationName(QString::fromLatin1(Program.DesktopId));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(Program.DesktopId));
  QAccessible::installFactory(AccessibleApplication);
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
