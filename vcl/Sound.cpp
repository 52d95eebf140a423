#include "vcl/Sound.h"

#include <QApplication>

namespace {

std::function<void()>& BeepSound() {
  static std::function<void()> Sound;
  return Sound;
}

} // namespace

void Beep() {
  if (const auto& Sound = BeepSound())
    Sound();
  else
    QApplication::beep();
}

void SetBeepSound(std::function<void()> Sound) {
  BeepSound() = std::move(Sound);
}
