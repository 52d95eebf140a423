// Shows a window with a menu bar over the probe form, saves the form's grab as a PNG and prints
// the form on the default printer, as the print test expects of the program it drives:
//   PrintProbe GRAB.png
// Exit status 0 when the print was handed over, 1 with the failure's message on stderr.
#include "vcl/Printing.h"
#include "vcl/tests/ProbeForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>
#include <stdexcept>

int main(int Count, char** Arguments) {
  QApplication Application(Count, Arguments);
  if (Count != 2) {
    std::fputs("usage: PrintProbe GRAB.png\n", stderr);
    return 2;
  }
  QMainWindow Window;
  Window.menuBar()->addMenu(QStringLiteral("&Soubor"));
  auto* Form = new TProbeForm;
  Window.setCentralWidget(Form);
  Window.show();
  QApplication::processEvents();

  if (!Form->grab().save(QString::fromLocal8Bit(Arguments[1]))) {
    std::fprintf(stderr, "cannot write %s\n", Arguments[1]);
    return 2;
  }
  try {
    PrintFormClientArea(*Form);
  } catch (const std::runtime_error& Failure) {
    std::fprintf(stderr, "%s\n", Failure.what());
    return 1;
  }
  return 0;
}
