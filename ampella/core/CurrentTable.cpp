/*
 * Holds the permitted currents as finished display texts and finds the one that belongs to a set
 * of checked boxes. CheckBoxStep turns a box number into an axis and a zero-based step,
 * TCurrentSelection::Set records that step in the bitset of its axis, and LookUpCurrent reduces
 * each bitset to its highest step and reads the table there. TCurrentTable::Entry reaches the same
 * cells by explicit indices. The returned views point to string literals, so they stay valid for
 * the whole run.
 */
#include "ampella/core/CurrentTable.h"

#include <bit>
#include <stdexcept>

namespace {

// Indexed [thickness][width][rise]. Two cells depart from the usual " <value>A " form and are
// kept as they have always been shown: 4 mm/18 µm/10 °C lacks the A, 7 mm/18 µm/10 °C the
// leading blank.
constexpr std::string_view Entries[ThicknessStepCount][WidthStepCount][RiseStepCount] = {
    {
        // 18 µm
        {" 0.25A ", " 0.28A ", " 0.3A ", " 0.5A ", " 0.695A "}, // 0.1 mm
        {" 0.4A ", " 0.5A ", " 0.7A ", " 0.75A ", " 1A "},      // 0.2 mm
        {" 0.75A ", " 0.76A ", " 1.1A ", " 1.3A ", " 1.5A "},   // 0.3 mm
        {" 0.8A ", " 1A ", " 1.4A ", " 1.5A ", " 2A "},         // 0.4 mm
        {" 1.1A ", " 1.3A ", " 1.5A ", " 2A ", " 2.5A "},       // 0.5 mm
        {" 1.3A ", " 1.4A ", " 1.8A ", " 2.4A ", " 2.8A "},     // 0.6 mm
        {" 1.5A ", " 1.7A ", " 2.5A ", " 3A ", " 3.4A "},       // 0.8 mm
        {" 2A ", " 2.5A ", " 3.3A ", " 3.9A ", " 4.2A "},       // 1 mm
        {" 2.2A ", " 2.8A ", " 3.5A ", " 4A ", " 4.9A "},       // 1.2 mm
        {" 2.5A ", " 3.1A ", " 4A ", " 5A ", " 5.8A "},         // 1.5 mm
        {" 3A ", " 3.8A ", " 4.9A ", " 6A ", " 6.8A "},         // 2 mm
        {" 3.2A ", " 4A ", " 5.5A ", " 6.8A ", " 7.5A "},       // 2.5 mm
        {" 3.9A ", " 5A ", " 6.5A ", " 8A ", " 9A "},           // 3 mm
        {" 4A ", " 5.9A ", " 7.1A ", " 9A ", " 10A "},          // 3.5 mm
        {" 4.5 ", " 6.1A ", " 8A ", " 9.8A ", " 10.2A "},       // 4 mm
        {" 5A ", " 7A ", " 9A ", " 11A ", " 12A "},             // 5 mm
        {" 6A ", " 8A ", " 10.1A ", " 12A ", " 13A "},          // 6 mm
        {"6.5A ", " 9.8A ", " 11.8A ", " 13.5A ", " 14.9A "},   // 7 mm
        {" 7A ", " 10.1A ", " 12.5A ", " 14.9A ", " 16A "},     // 8 mm
        {" 7.9A ", " 12A ", " 13.5A ", " 16A ", " 18A "},       // 10 mm
    },
    {
        // 35 µm
        {" 0.3A ", " 0.4A ", " 0.6A ", " 0.75A ", " 0.9A "},  // 0.1 mm
        {" 0.8A ", " 1A ", " 1.3A ", " 1.5A ", " 1.9A "},     // 0.2 mm
        {" 1.2A ", " 1.4A ", " 1.8A ", " 2.3A ", " 2.9A "},   // 0.3 mm
        {" 1.5A ", " 1.7A ", " 2.5A ", " 3A ", " 3.5A "},     // 0.4 mm
        {" 2A ", " 2.4A ", " 3.1A ", " 3.7A ", " 4A "},       // 0.5 mm
        {" 2.2A ", " 2.8A ", " 3.5A ", " 4A ", " 4.8A "},     // 0.6 mm
        {" 3A ", " 3.5A ", " 4.5A ", " 5.8A ", " 6.4A "},     // 0.8 mm
        {" 3.5A ", " 4.2A ", " 6A ", " 7A ", " 8A "},         // 1 mm
        {" 3.8A ", " 4.9A ", " 6.5A ", " 7.9A ", " 8.8A "},   // 1.2 mm
        {" 4A ", " 5.5A ", " 7A ", " 8.5A ", " 9.5A "},       // 1.5 mm
        {" 4.9A ", " 6.9A ", " 8.5A ", " 10A ", " 11A "},     // 2 mm
        {" 5A ", " 7.5A ", " 9.8A ", " 11.8A ", " 12.1A "},   // 2.5 mm
        {" 6A ", " 8.5A ", " 10.5A ", " 12.5A ", " 13.5A "},  // 3 mm
        {" 6.8A ", " 10A ", " 12A ", " 14A ", " 15A "},       // 3.5 mm
        {" 7A ", " 11A ", " 13A ", " 15A ", " 16A "},         // 4 mm
        {" 7.9A ", " 12A ", " 14A ", " 17A ", " 18.5A "},     // 5 mm
        {" 8.5A ", " 13.5A ", " 16A ", " 18.5A ", " 20.5A "}, // 6 mm
        {" 9.8A ", " 15.5A ", " 17A ", " 22A ", " 24A "},     // 7 mm
        {" 10.1A ", " 17A ", " 20A ", " 23.5A ", " 25.5A "},  // 8 mm
        {" 12A ", " 20A ", " 23A ", " 27A ", " 30A "},        // 10 mm
    },
    {
        // 70 µm
        {" 0.75A ", " 0.8A ", " 1.2A ", " 1.4A ", " 1.6A "},     // 0.1 mm
        {" 1.5A ", " 1.8A ", " 2.5A ", " 3A ", " 3.5A "},        // 0.2 mm
        {" 2.1A ", " 2.7A ", " 3.5A ", " 4A ", " 4.8A "},        // 0.3 mm
        {" 2.9A ", " 3.4A ", " 4A ", " 5A ", " 6A "},            // 0.4 mm
        {" 3.1A ", " 4A ", " 5A ", " 6.2A ", " 7A "},            // 0.5 mm
        {" 3.8A ", " 5A ", " 6.5A ", " 7.9A ", " 8.5A "},        // 0.6 mm
        {" 4.4A ", " 6.2A ", " 8A ", " 9.8A ", " 10.5A "},       // 0.8 mm
        {" 5A ", " 7.5A ", " 9.6A ", " 11.2A ", " 12.1A "},      // 1 mm
        {" 5.8A ", " 8A ", " 10A ", " 12A ", " 13A "},           // 1.2 mm
        {" 6.5A ", " 9.8A ", " 11.8A ", " 13.5A ", " 15A "},     // 1.5 mm
        {" 7A ", " 11A ", " 13A ", " 15A ", " 16A "},            // 2 mm
        {" 8A ", " 12A ", " 14A ", " 17A ", " 18.5A "},          // 2.5 mm
        {" 8.2A ", " 13.5A ", " 15.1A ", " 18A ", " 20A "},      // 3 mm
        {" 9.8A ", " 15.1A ", " 17A ", " 22A ", " 24A "},        // 3.5 mm
        {" 10.1A ", " 17A ", " 20A ", " 23.5A ", " 25.5A "},     // 4 mm
        {" 11.8A ", " 19.5A ", " 22.5A ", " 26.5A ", " 29.9A "}, // 5 mm
        {" 13A ", " 22A ", " 25.5A ", " 30.5A ", " 35A "},       // 6 mm
        {" 14.5A ", " 26A ", " 30A ", " >35A ", " >35A "},       // 7 mm
        {" 15A ", " 27A ", " 32A ", " >35A ", " >35A "},         // 8 mm
        {" >15A ", " >27A ", " >32A ", " >35A ", " >35A "},      // 10 mm
    },
    {
        // 100 µm
        {" 1.3A ", " 1.4A ", " 1.8A ", " 2.3A ", " 2.8A "}, // 0.1 mm
        {" 2.2A ", " 2.8A ", " 3.5A ", " 4A ", " 4.8A "},   // 0.2 mm
        {" 3A ", " 3.5A ", " 4.5A ", " 5.9A ", " 6.5A "},   // 0.3 mm
        {" 3.5A ", " 4.5A ", " 6A ", " 7A ", " 8A "},       // 0.4 mm
        {" 3.9A ", " 5A ", " 6.8A ", " 8A ", " 9A "},       // 0.5 mm
        {" 4.8A ", " 6.8A ", " 8.1A ", " 10A ", " 11A "},   // 0.6 mm
        {" 6A ", " 8.2A ", " 10.2A ", " 12.1A ", " 13A "},  // 0.8 mm
        {" 6.6A ", " 10A ", " 12A ", " 13.5A ", " 15A "},   // 1 mm
        {" 7A ", " 10.2A ", " 12.5A ", " 14.8A ", " 16A "}, // 1.2 mm
        {" 7.9A ", " 12A ", " 14A ", " 16A ", " 18A "},     // 1.5 mm
        {" 8.8A ", " 14A ", " 16A ", " 19.8A ", " 21A "},   // 2 mm
        {" 10A ", " 15.5A ", " 18A ", " 22A ", " 23A "},    // 2.5 mm
        {" 10.5A ", " 18A ", " 21A ", " 24.5A ", " 27A "},  // 3 mm
        {" 12A ", " 20A ", " 23A ", " 28A ", " 31A "},      // 3.5 mm
        {" 13A ", " 22A ", " 25.5A ", " 30.5A ", " 35A "},  // 4 mm
        {" 14.5A ", " 26A ", " 30A ", " >35A ", " >35A "},  // 5 mm
        {" >15A ", " >26A ", " >30A ", " >35A ", " >35A "}, // 6 mm
        {" >16A ", " >27A ", " >32A ", " >35A ", " >35A "}, // 7 mm
        {" >15A ", " >27A ", " >32A ", " >35A ", " >35A "}, // 8 mm
        {" >15A ", " >27A ", " >32A ", " >35A ", " >35A "}, // 10 mm
    },
};

} // namespace

// The boxes are numbered straight through the three axes, so each branch subtracts the steps of
// the axes before its own. Box 8 gives width index 7 (1 mm), box 22 gives 22 - 20 - 1 = thickness
// index 1 (35 µm), and box 27 gives 27 - 20 - 4 - 1 = rise index 2 (45 °C).
TStep CheckBoxStep(int Number) {
  if (Number >= 1 && Number <= WidthStepCount)
    return {TAxis::Width, Number - 1};
  if (Number > WidthStepCount && Number <= WidthStepCount + ThicknessStepCount)
    return {TAxis::Thickness, Number - WidthStepCount - 1};
  if (Number > WidthStepCount + ThicknessStepCount && Number <= CheckBoxCount)
    return {TAxis::Rise, Number - WidthStepCount - ThicknessStepCount - 1};
  // The three ranges adjoin without a gap, so only numbers below 1 or above 29 get here.
  throw std::out_of_range("no check box with that number");
}

// Changes one bit and leaves the others alone, so an axis may hold several checked steps at once.
void TCurrentSelection::Set(TStep Step, bool Checked) {
  // A negative index becomes a huge unsigned one. std::bitset::set throws std::out_of_range for
  // any position beyond its size, so a wrong index can't write outside the axis.
  const auto Index = static_cast<std::size_t>(Step.Index);
  switch (Step.Axis) {
  case TAxis::Width:
    Widths.set(Index, Checked);
    break;
  case TAxis::Thickness:
    Thicknesses.set(Index, Checked);
    break;
  case TAxis::Rise:
    Rises.set(Index, Checked);
    break;
  }
}

// Takes the width first, although the table is indexed by thickness first; the return line swaps
// the two. Entry(7, 1, 2) reads Entries[1][7][2], the 1 mm row of the 35 µm block, and gives " 6A
// ".
std::string_view TCurrentTable::Entry(int Width, int Thickness, int Rise) {
  // Indexing a plain array beyond its bounds is undefined and throws nothing, so the range has to
  // be tested first.
  if (Width < 0 || Width >= WidthStepCount || Thickness < 0 || Thickness >= ThicknessStepCount ||
      Rise < 0 || Rise >= RiseStepCount)
    throw std::out_of_range("no table entry at that index");
  return Entries[Thickness][Width][Rise];
}

// std::bit_width gives the position of the highest set bit plus one, so lower ticks on the same
// axis have no influence. With boxes 1, 20, 21 and 25 checked, width bits 0 and 19 give 20, the
// other two axes give 1 each, and the result is the 10 mm, 18 µm, 10 °C entry " 7.9A ".
std::optional<std::string_view> LookUpCurrent(const TCurrentSelection& Selection) {
  // The highest checked step of each axis, counted from 1; 0 when none is checked.
  const int Width = std::bit_width(Selection.Widths.to_ulong());
  // None of the bitsets has more than 20 bits and unsigned long has at least 32, so to_ulong can't
  // overflow and throw.
  const int Thickness = std::bit_width(Selection.Thicknesses.to_ulong());
  const int Rise = std::bit_width(Selection.Rises.to_ulong());
  // Has to come before the lookup, where a 0 would turn into index -1.
  if (Width == 0 || Thickness == 0 || Rise == 0)
    return std::nullopt;
  // The steps count from 1 and the table from 0. Each step lies between 1 and the size of its axis
  // here, so no further range check is needed.
  return Entries[Thickness - 1][Width - 1][Rise - 1];
}
