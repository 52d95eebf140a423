#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Shows a warning to the user and returns when it has been dismissed.
using TWarning = std::function<void(const std::string& Message)>;

// The one warning of a field that is not a number.
inline constexpr std::string_view NotANumberMessage = "Vstupní parametr není číslo";

// Reads one field text as a number, the same in every locale:
//   any number of leading blanks (the space character only), an optional "+" or "-", a run of
//   digits that may be empty, optionally "." and a run of digits that may be empty, optionally
//   "E" or "e" with an optional sign and at least one digit, and nothing after that.
// A text that is empty, blank only, a sign with nothing after it, or departs from the syntax
// anywhere is not a number: Warn is called once with NotANumberMessage and the result is 0.
// "." and "E5" read as 0 without a warning; a "-" gives a negative value, "-0" negative zero.
//
// The digits are accumulated with a 64-bit mantissa (see Extended.h, also for platforms without
// it), the decimal exponent is applied with powers of ten held to that precision, and the value
// is then rounded to double. A magnitude too large for double is TFloatFault(Overflow), thrown
// without a warning; a magnitude too small becomes 0 or the nearest subnormal, silently.
// Settled here for texts beyond ordinary numbers: exponents of any length and size (beyond 10^12
// the digits only decide between overflow and 0), any number of digits; a digit run whose value
// alone exceeds the extended range (about 1.19e4932, some 4933 digits) is the overflow fault
// whatever the exponent after it, as the 64-bit-mantissa accumulation overflows there.
// An empty Warn is allowed and then not called.
double ReadNumber(const std::string& Text, const TWarning& Warn);

// ReadNumber without the warning: the number, or nothing for a text that is not one.
std::optional<double> TryReadNumber(const std::string& Text);

// ReadNumber without its fast case for the short numbers users type: every text the general way,
// digit by digit, which gives the same (the tests compare the two).
double ReadNumberInFull(const std::string& Text, const TWarning& Warn);
