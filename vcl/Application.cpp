#include "Application.h"

#include "Fonts.h"
#include "Form.h"

#include <QFileInfo>
#include <QStyle>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A message of the platform held while the application object is made.
struct THeldMessage {
  QtMsgType Type;
  QByteArray File, Function, Category;
  int Line;
  QString Text;
};

std::mutex HeldLock;
std::vector<THeldMessage> Held;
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

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtFatalMsg) {
    // The platform could not be started; it would abort with advice that does not apply.
    std::fprintf(stderr, "%s: cannot open a window: %s\n", StartingProgram.constData(),
                 NoDisplayReason().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  const std::lock_guard Lock(HeldLock);
  Held.push_back({Type, Context.file, Context.function, Context.category, Context.line, Text});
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
  Previous = qInstallMessageHandler(HoldMessage);
}

void TApplication::TStartWatch::Release() {
  qInstallMessageHandler(Previous);
  std::vector<THeldMessage> Messages;
  {
    const std::lock_guard Lock(HeldLock);
    Messages.swap(Held);
  }
  for (const THeldMessage& Message : Messages)
    Previous(Message.Type,
             QMessageLogContext(Message.File.constData(), Message.Line,
                                Message.Function.constData(), Message.Category.constData()),
             Message.Text);
}

TApplication::TApplication(int& ArgC, char** ArgV, const TProgramInfo& Program)
    : FStartWatch(ArgV[0]), FFontsChosen((PreferOpenTypeStandIns(), true)),
      FApplication(ArgC, ArgV) {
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
