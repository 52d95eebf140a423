#pragma once

#include <limits>

// The extended format the thickness evaluation is defined by: a 64-bit mantissa (the x87
// 80-bit format), with a 15-bit exponent, so that its range reaches far past double's.
//
// Relied on: on x86-64 Linux (GCC and Clang, the System V ABI) `long double` is exactly that
// format, computed by the x87 unit under the control word a Linux process starts with (0x037F:
// precision control at 64 bits, rounding to nearest, every exception masked), which nothing in
// the programs changes. (Valgrind computes x87 arithmetic with 53 bits only: the tests that pin
// down extended bits fail under it.) NumberReading.cpp (accumulating the digits, applying the
// decimal exponent) and Thickness.cpp (the intermediates of the formula and the verdict's
// limit) compute in TExtended and round to double only where a named result is stored.
//
// Elsewhere the code still builds and runs, degraded:
// - where `long double` lacks the 64-bit mantissa or the 15-bit exponent (MSVC and 32-bit ARM,
//   where it is plain double; x86 with -mlong-double-64), ReadNumber gives the nearest double
//   through std::from_chars instead of the extended accumulation: the same value except where
//   the 64-bit mantissa's double rounding lands one unit off, and a digit run beyond the
//   extended range no longer overflows by itself. The formula's intermediates are rounded to 53
//   bits: a can differ in its last bit, a product W x U beyond double's range becomes infinite
//   (a reads as 0) or 0 (a division-by-zero fault), and the verdict's limit T - 10 is rounded
//   to double;
// - where it is wider with the same range (IEEE quadruple on AArch64 Linux), the same code runs
//   with more precision, and results can differ in the last bit the other way.
// The tests that pin down bits only the 64-bit mantissa gives are skipped where it is not the
// format (ExtendedIsX87Format below). Checked here by building with -mlong-double-64.
using TExtended = long double;

inline constexpr bool ExtendedIsX87Format = std::numeric_limits<TExtended>::digits == 64 &&
                                            std::numeric_limits<TExtended>::max_exponent == 16384;
