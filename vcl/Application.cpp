#include "Application.h"

#include "Fonts.h"
#include "Form.h"

#include <QFileInfo>
#include <QStyle>

QString TitleFromFileName(const QString& FilePath) {
  const QString Name = QFileInfo(FilePath).fileName();
  const QString Stem = Name.left(Name.indexOf(QLatin1Char('.')));
  return Stem.left(1) + Stem.mid(1).toLower();
}

QString ApplicationTitle() {
  return TitleFromFileName(QCoreApplication::applicationFilePath());
}

TApplication::TApplication(int& ArgC, char** ArgV)
    : FFontsChosen((PreferOpenTypeStandIns(), true)), FApplication(ArgC, ArgV) {
  // The window manager's class name: the taskbar entry is captioned and grouped by it.
  QCoreApplication::setApplicationName(ApplicationTitle());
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
