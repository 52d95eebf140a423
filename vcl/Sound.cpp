/*
 * Keeps one replaceable sound function, empty at first, which Beep tries before the application's
 * own beep.
 */
#include "vcl/Sound.h"

#include <QApplication>
#include <utility>

namespace {

TBeepSound& BeepSound() {
  static TBeepSound Sound;
  return Sound;
}

} // namespace

void Beep() {
  if (const auto& Sound = BeepSound())
    Sound();
  else
    QApplication::beep();
}

TBeepSound SetBeepSound(TBeepSound Sound) {
  return std::exchange(BeepSound(), std::move(Sound));
}
