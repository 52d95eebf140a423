#pragma once

// The one guard every event handler of a window runs in: a failure that escapes the handler is
// shown in the error box and ends that handler only; what it changed stays, the program goes on.
// Qt must never see an exception cross one of its frames.

#include <QString>
#include <functional>

// Runs Handler; a failure that escapes it is shown in the error box.
void RunGuarded(const std::function<void()>& Handler) noexcept;

// A slot for connect() that runs Object->Method in the guard, passing the signal's arguments.
template <class TObject, class... TArgs>
auto Handler(TObject* Object, void (TObject::*Method)(TArgs...)) {
  return [Object, Method](TArgs... Args) { RunGuarded([&] { (Object->*Method)(Args...); }); };
}
