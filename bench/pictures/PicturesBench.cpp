// Cuprilo with eight button pictures of the largest accepted size (4096 x 4096, 32 bits), each
// of its four picture buttons pressed and released with the right mouse button, repainted each
// time; prints the peak resident memory and the CPU time of one press and release:
//   pictures_bench [PRESSES]
// Run it with `cmake --build build --target pictures_bench` and compare figures by hand.
#include "cuprilo/Main.h"
#include "vcl/BitBtn.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int Side = 4096;

void Put32(QByteArray& Data, int At, quint32 Value) {
  for (int I = 0; I < 4; ++I)
    Data[At + I] = static_cast<char>(Value >> (8 * I));
}

// A bottom-up 32-bit picture of one colour with a magenta bottom-left pixel, written a row at a
// time so that writing it costs no memory of its size.
bool WritePicture(const QString& Path, QRgb Colour) {
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly))
    return false;
  QByteArray Head(54, '\0');
  Head[0] = 'B';
  Head[1] = 'M';
  Put32(Head, 2, 54 + 4u * Side * Side);
  Put32(Head, 10, 54);
  Put32(Head, 14, 40);
  Put32(Head, 18, Side);
  Put32(Head, 22, Side);
  Head[26] = 1;
  Head[28] = 32;
  QByteArray Row(4 * Side, '\0');
  for (int X = 0; X < Side; ++X)
    Put32(Row, 4 * X, Colour | 0xff000000u);
  QByteArray Bottom = Row;
  Put32(Bottom, 0, 0xffff00ffu);
  if (File.write(Head) != Head.size() || File.write(Bottom) != Bottom.size())
    return false;
  for (int Y = 1; Y < Side; ++Y)
    if (File.write(Row) != Row.size())
      return false;
  return true;
}

long PeakResidentKiB() {
  std::ifstream Status("/proc/self/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("VmHWM:", 0) == 0)
      return std::stol(Line.substr(6));
  return -1;
}

} // namespace

int main(int ArgC, char** ArgV) {
  QApplication Application(ArgC, ArgV);
  const int Presses = ArgC > 1 ? std::stoi(ArgV[1]) : 20;
  QTemporaryDir Directory;
  int Index = 0;
  for (const char* Name : {"doorshut.bmp", "dooropen.bmp", "print.bmp", "printer.bmp", "bulbon.bmp",
                           "calc.bmp", "clear.bmp", "Kos.bmp"})
    if (!WritePicture(Directory.filePath(QLatin1String(Name)),
                      QColor::fromHsv(40 * Index++, 255, 200).rgb())) {
      std::fprintf(stderr, "cannot write %s\n", Name);
      return 1;
    }
  QDir::setCurrent(Directory.path());

  TForm1 Form;
  Form.show();
  if (!QTest::qWaitForWindowExposed(&Form))
    return 1;
  const QList<TBitBtn*> Buttons = Form.findChildren<TBitBtn*>();
  const std::clock_t Start = std::clock();
  for (int Press = 0; Press < Presses; ++Press)
    for (TBitBtn* Button : Buttons) {
      QTest::mousePress(Button, Qt::RightButton);
      Button->repaint();
      QTest::mouseRelease(Button, Qt::RightButton);
      Button->repaint();
    }
  const double Seconds = double(std::clock() - Start) / CLOCKS_PER_SEC;
  std::printf("peak resident memory: %.0f MB; CPU for one press and release: %.2f ms "
              "(%d presses of %lld buttons)\n",
              PeakResidentKiB() / 1024.0, 1000 * Seconds / (Presses * Buttons.size()), Presses,
              static_cast<long long>(Buttons.size()));
  return 0;
}
