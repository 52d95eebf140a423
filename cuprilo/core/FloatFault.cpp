/*
 * Maps a fault kind to fixed message text, which the exception's constructor hands to
 * std::runtime_error for what().
 */
#include "cuprilo/core/FloatFault.h"

#include <string>

std::string_view FloatFaultMessage(TFloatFaultKind Kind) {
  switch (Kind) {
  case TFloatFaultKind::DivisionByZero:
    return "Floating point division by zero";
  case TFloatFaultKind::InvalidOperation:
    return "Invalid floating point operation";
  case TFloatFaultKind::Overflow:
    return "Floating point overflow";
  }
  // Reached only by a value cast from outside the enumerators; falling off the end would be
  // undefined.
  return "Invalid floating point operation";
}

// std::runtime_error has no string_view constructor, hence the explicit std::string.
TFloatFault::TFloatFault(TFloatFaultKind Kind)
    : std::runtime_error(std::string(FloatFaultMessage(Kind))), FKind(Kind) {}
