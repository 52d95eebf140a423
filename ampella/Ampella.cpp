// Ampella: the current a copper trace may carry.

#include "Application.h"
#include "Main.h"

int main(int ArgC, char** ArgV) {
  TApplication Application(ArgC, ArgV);
  TForm1 Form1;
  return Application.Run(Form1);
}
