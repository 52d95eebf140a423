// Ampella: the current a copper trace may carry.

#include "ampella/Main.h"
#include "language/Language.h"
#include "vcl/Application.h"
#include "vcl/CommandLine.h"

int main(int ArgC, char** ArgV) {
  ChooseLanguage();
  const TProgramInfo Program{
      "cz.dpsnastroje.Ampella",
      Translate("Shows the current a copper trace on a printed-circuit board may carry.")};
  // When AnswerCommandLine returns a value, the arguments are already dealt with: that value
  // becomes the exit code, and neither the application object nor the window is created.
  if (const std::optional<int> Answered = AnswerCommandLine(ArgC, ArgV, Program))
    return *Answered;
  TApplication Application(ArgC, ArgV, Program);
  TForm1 Form1;
  return Application.Run(Form1);
}
