#pragma once

// Start-up of one of our programs: the application object, its title and the message loop that
// runs until the main window is closed.

#include <QApplication>
#include <QString>

class TForm;

// What a program tells the desktop and its command line about itself.
struct TProgramInfo {
  // Its menu entry's id, without ".desktop": the desktop ties running windows to the entry by it.
  const char* DesktopId;
  // One line for --help: what the program does, in the user's language.
  const char* Summary;
};

// The program's file name without directory, cut at its first period, every letter after the
// first in lower case: "/opt/bin/CUPRILO.EXE" gives "Cuprilo".
QString TitleFromFileName(const QString& FilePath);

// The title of the running program, from its executable's file name; the error box bears it.
QString ApplicationTitle();

class TApplication {
public:
  // Where no display can be reached, says so in one line on stderr and ends the process with
  // exit code 1, in place of the platform's abort.
  TApplication(int& ArgC, char** ArgV, const TProgramInfo& Program);

  // Shows MainForm and runs the message loop until it is closed, however that happens; the
  // program's exit code.
  int Run(TForm& MainForm);

private:
  // Holds the platform's messages while the application object is made, so that a failure to
  // reach a display reads as one line.
  class TStartWatch {
  public:
    explicit TStartWatch(const char* ArgV0);
    void Release();
  };

  TStartWatch FStartWatch;
  bool FFontsChosen; // before the application object: its fonts come from that choice
  QApplication FApplication;
};
