#pragma once

#include <stdexcept>
#include <string_view>

// The arithmetic faults of the thickness evaluation. They are detected in the computation
// itself: no hardware floating-point trap is ever switched on.
enum class TFloatFaultKind { DivisionByZero, InvalidOperation, Overflow };

// The platform's message text of each fault, without a final period:
// "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow".
std::string_view FloatFaultMessage(TFloatFaultKind Kind);

// Thrown when a computation meets a fault; what() is FloatFaultMessage(Kind()).
class TFloatFault : public std::runtime_error {
public:
  explicit TFloatFault(TFloatFaultKind Kind);
  TFloatFaultKind Kind() const noexcept { return FKind; }

private:
  TFloatFaultKind FKind;
};
