// Cuprilo: whether the copper on a board is thick enough.

#include "cuprilo/Main.h"
#include "language/Language.h"
#include "vcl/Application.h"
#include "vcl/CommandLine.h"

int main(int ArgC, char** ArgV) {
  // Must stay ahead of Program, whose description is translated while it is being built.
  ChooseLanguage();
  const TProgramInfo Program{"cz.dpsnastroje.Cuprilo",
                             Translate("Computes the copper thickness of a printed-circuit board "
                                       "from a voltage drop measured at 1 A.")};
  // An answered command line ends the program here with that exit code, before any TApplication or
  // form exists.
  if (const std::optional<int> Answered = AnswerCommandLine(ArgC, ArgV, Program))
    return *Answered;
  TApplication Application(ArgC, ArgV, Program);
  TForm1 Form1;
  return Application.Run(Form1);
}
