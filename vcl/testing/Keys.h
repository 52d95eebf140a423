#pragma once

// A character typed as a keyboard layout delivers one that has no key code of its own, such as a
// Czech letter: a press and a release that carry its text alone.

#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeCharacter(QWidget* Target, const QString& Character,
                          Qt::KeyboardModifiers Modifiers = {}) {
  QTest::sendKeyEvent(QTest::Press, Target, Qt::Key_unknown, Character, Modifiers);
  QTest::sendKeyEvent(QTest::Release, Target, Qt::Key_unknown, Character, Modifiers);
}
