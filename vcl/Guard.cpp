/*
 * Calls the handler and shows whatever it throws; an exception from showing it would terminate the
 * program.
 */
#include "vcl/Guard.h"

#include "vcl/Dialogs.h"

#include <exception>

void RunGuarded(const std::function<void()>& Handler) noexcept {
  try {
    Handler();
  } catch (const std::exception& Failure) {
    ShowErrorBox(QString::fromUtf8(Failure.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown failure"));
  }
}
