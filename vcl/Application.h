#pragma once

// Start-up of one of our programs: the application object, its title and the message loop that
// runs until the main window is closed.

#include <QApplication>
#include <QString>

class TForm;

// The program's file name without directory, cut at its first period, every letter after the
// first in lower case: "/opt/bin/CUPRILO.EXE" gives "Cuprilo".
QString TitleFromFileName(const QString& FilePath);

// The title of the running program, from its executable's file name; the error box bears it.
QString ApplicationTitle();

class TApplication {
public:
  TApplication(int& ArgC, char** ArgV);

  // Shows MainForm and runs the message loop until it is closed, however that happens; the
  // program's exit code.
  int Run(TForm& MainForm);

private:
  bool FFontsChosen; // before the application object: its fonts come from that choice
  QApplication FApplication;
};
