#pragma once

#include <string>

// The result text of a double, the same in every locale.
//
// Below 2^120 in magnitude: fixed-point, exactly two digits after a period, no separators, a
// leading "-" whenever the sign bit is set ("-0.00" included). The magnitude's exact decimal
// expansion is first rounded to nearest, ties to even, to 17 digits after the point when it is
// below 10, or to 18 significant digits when it is 10 or more; that digit string is then
// rounded half up at the second decimal. Digits past the 18th significant one are written as 0.
//   42.05295... -> "42.05", 0.125 -> "0.13", 0.015 -> "0.02", 2.675 -> "2.67", -0.0 -> "-0.00"
//
// From 2^120 up: a blank (or "-"), one digit, a period, one digit, "E+" and four exponent digits,
// " 1.3E+0036". The two digits come the same two-stage way: 18 significant digits to nearest,
// ties to even, then half up at the second significant digit.
//
// Not finite (never a result of the evaluation): "INF", "NAN", with "-" when the sign bit is set.
std::string NumberToText(double Value);
