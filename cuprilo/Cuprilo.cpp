// Cuprilo: whether the copper on a board is thick enough.

#include "Application.h"
#include "Main.h"

int main(int ArgC, char** ArgV) {
  TApplication Application(ArgC, ArgV);
  TForm1 Form1;
  return Application.Run(Form1);
}
