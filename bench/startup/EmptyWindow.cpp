// The yardstick of the start-up benchmark: an empty window, built like the two programs.

#include <QApplication>
#include <QWidget>

int main(int ArgC, char** ArgV) {
  QApplication Application(ArgC, ArgV);
  QWidget Window;
  Window.resize(316, 249);
  Window.show();
  return Application.exec();
}
