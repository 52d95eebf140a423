/*
 * Tests the table, the numbering of the check boxes and the lookup without opening a window.
 * PrintedRows repeats the table in another notation; Cells cuts a row into fields, from which the
 * first test rebuilds each display text and compares it with TCurrentTable::Entry. The lookup
 * tests speak in box numbers: Ticked sends them through CheckBoxStep into a selection that
 * LookUpCurrent resolves, so they cover numbering and lookup together.
 */
#include "ampella/core/CurrentTable.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The four tables as printed on the data sheet, one row per thickness and width; the cells are
// the number parts, "(*)" marks the two entries whose text departs from the usual form.
const std::vector<std::string> PrintedRows = {
    "18 um | 0.1 mm | 0.25 | 0.28 | 0.3 | 0.5 | 0.695 |",
    "18 um | 0.2 mm | 0.4 | 0.5 | 0.7 | 0.75 | 1 |",
    "18 um | 0.3 mm | 0.75 | 0.76 | 1.1 | 1.3 | 1.5 |",
    "18 um | 0.4 mm | 0.8 | 1 | 1.4 | 1.5 | 2 |",
    "18 um | 0.5 mm | 1.1 | 1.3 | 1.5 | 2 | 2.5 |",
    "18 um | 0.6 mm | 1.3 | 1.4 | 1.8 | 2.4 | 2.8 |",
    "18 um | 0.8 mm | 1.5 | 1.7 | 2.5 | 3 | 3.4 |",
    "18 um | 1 mm | 2 | 2.5 | 3.3 | 3.9 | 4.2 |",
    "18 um | 1.2 mm | 2.2 | 2.8 | 3.5 | 4 | 4.9 |",
    "18 um | 1.5 mm | 2.5 | 3.1 | 4 | 5 | 5.8 |",
    "18 um | 2 mm | 3 | 3.8 | 4.9 | 6 | 6.8 |",
    "18 um | 2.5 mm | 3.2 | 4 | 5.5 | 6.8 | 7.5 |",
    "18 um | 3 mm | 3.9 | 5 | 6.5 | 8 | 9 |",
    "18 um | 3.5 mm | 4 | 5.9 | 7.1 | 9 | 10 |",
    "18 um | 4 mm | 4.5 (*) | 6.1 | 8 | 9.8 | 10.2 |",
    "18 um | 5 mm | 5 | 7 | 9 | 11 | 12 |",
    "18 um | 6 mm | 6 | 8 | 10.1 | 12 | 13 |",
    "18 um | 7 mm | 6.5 (*) | 9.8 | 11.8 | 13.5 | 14.9 |",
    "18 um | 8 mm | 7 | 10.1 | 12.5 | 14.9 | 16 |",
    "18 um | 10 mm | 7.9 | 12 | 13.5 | 16 | 18 |",
    "35 um | 0.1 mm | 0.3 | 0.4 | 0.6 | 0.75 | 0.9 |",
    "35 um | 0.2 mm | 0.8 | 1 | 1.3 | 1.5 | 1.9 |",
    "35 um | 0.3 mm | 1.2 | 1.4 | 1.8 | 2.3 | 2.9 |",
    "35 um | 0.4 mm | 1.5 | 1.7 | 2.5 | 3 | 3.5 |",
    "35 um | 0.5 mm | 2 | 2.4 | 3.1 | 3.7 | 4 |",
    "35 um | 0.6 mm | 2.2 | 2.8 | 3.5 | 4 | 4.8 |",
    "35 um | 0.8 mm | 3 | 3.5 | 4.5 | 5.8 | 6.4 |",
    "35 um | 1 mm | 3.5 | 4.2 | 6 | 7 | 8 |",
    "35 um | 1.2 mm | 3.8 | 4.9 | 6.5 | 7.9 | 8.8 |",
    "35 um | 1.5 mm | 4 | 5.5 | 7 | 8.5 | 9.5 |",
    "35 um | 2 mm | 4.9 | 6.9 | 8.5 | 10 | 11 |",
    "35 um | 2.5 mm | 5 | 7.5 | 9.8 | 11.8 | 12.1 |",
    "35 um | 3 mm | 6 | 8.5 | 10.5 | 12.5 | 13.5 |",
    "35 um | 3.5 mm | 6.8 | 10 | 12 | 14 | 15 |",
    "35 um | 4 mm | 7 | 11 | 13 | 15 | 16 |",
    "35 um | 5 mm | 7.9 | 12 | 14 | 17 | 18.5 |",
    "35 um | 6 mm | 8.5 | 13.5 | 16 | 18.5 | 20.5 |",
    "35 um | 7 mm | 9.8 | 15.5 | 17 | 22 | 24 |",
    "35 um | 8 mm | 10.1 | 17 | 20 | 23.5 | 25.5 |",
    "35 um | 10 mm | 12 | 20 | 23 | 27 | 30 |",
    "70 um | 0.1 mm | 0.75 | 0.8 | 1.2 | 1.4 | 1.6 |",
    "70 um | 0.2 mm | 1.5 | 1.8 | 2.5 | 3 | 3.5 |",
    "70 um | 0.3 mm | 2.1 | 2.7 | 3.5 | 4 | 4.8 |",
    "70 um | 0.4 mm | 2.9 | 3.4 | 4 | 5 | 6 |",
    "70 um | 0.5 mm | 3.1 | 4 | 5 | 6.2 | 7 |",
    "70 um | 0.6 mm | 3.8 | 5 | 6.5 | 7.9 | 8.5 |",
    "70 um | 0.8 mm | 4.4 | 6.2 | 8 | 9.8 | 10.5 |",
    "70 um | 1 mm | 5 | 7.5 | 9.6 | 11.2 | 12.1 |",
    "70 um | 1.2 mm | 5.8 | 8 | 10 | 12 | 13 |",
    "70 um | 1.5 mm | 6.5 | 9.8 | 11.8 | 13.5 | 15 |",
    "70 um | 2 mm | 7 | 11 | 13 | 15 | 16 |",
    "70 um | 2.5 mm | 8 | 12 | 14 | 17 | 18.5 |",
    "70 um | 3 mm | 8.2 | 13.5 | 15.1 | 18 | 20 |",
    "70 um | 3.5 mm | 9.8 | 15.1 | 17 | 22 | 24 |",
    "70 um | 4 mm | 10.1 | 17 | 20 | 23.5 | 25.5 |",
    "70 um | 5 mm | 11.8 | 19.5 | 22.5 | 26.5 | 29.9 |",
    "70 um | 6 mm | 13 | 22 | 25.5 | 30.5 | 35 |",
    "70 um | 7 mm | 14.5 | 26 | 30 | >35 | >35 |",
    "70 um | 8 mm | 15 | 27 | 32 | >35 | >35 |",
    "70 um | 10 mm | >15 | >27 | >32 | >35 | >35 |",
    "100 um | 0.1 mm | 1.3 | 1.4 | 1.8 | 2.3 | 2.8 |",
    "100 um | 0.2 mm | 2.2 | 2.8 | 3.5 | 4 | 4.8 |",
    "100 um | 0.3 mm | 3 | 3.5 | 4.5 | 5.9 | 6.5 |",
    "100 um | 0.4 mm | 3.5 | 4.5 | 6 | 7 | 8 |",
    "100 um | 0.5 mm | 3.9 | 5 | 6.8 | 8 | 9 |",
    "100 um | 0.6 mm | 4.8 | 6.8 | 8.1 | 10 | 11 |",
    "100 um | 0.8 mm | 6 | 8.2 | 10.2 | 12.1 | 13 |",
    "100 um | 1 mm | 6.6 | 10 | 12 | 13.5 | 15 |",
    "100 um | 1.2 mm | 7 | 10.2 | 12.5 | 14.8 | 16 |",
    "100 um | 1.5 mm | 7.9 | 12 | 14 | 16 | 18 |",
    "100 um | 2 mm | 8.8 | 14 | 16 | 19.8 | 21 |",
    "100 um | 2.5 mm | 10 | 15.5 | 18 | 22 | 23 |",
    "100 um | 3 mm | 10.5 | 18 | 21 | 24.5 | 27 |",
    "100 um | 3.5 mm | 12 | 20 | 23 | 28 | 31 |",
    "100 um | 4 mm | 13 | 22 | 25.5 | 30.5 | 35 |",
    "100 um | 5 mm | 14.5 | 26 | 30 | >35 | >35 |",
    "100 um | 6 mm | >15 | >26 | >30 | >35 | >35 |",
    "100 um | 7 mm | >16 | >27 | >32 | >35 | >35 |",
    "100 um | 8 mm | >15 | >27 | >32 | >35 | >35 |",
    "100 um | 10 mm | >15 | >27 | >32 | >35 | >35 |",
};

// Removes blanks at both ends and keeps those inside, so " 0.1 mm " becomes "0.1 mm".
std::string Trim(const std::string& Text) {
  const auto First = Text.find_first_not_of(' ');
  const auto Last = Text.find_last_not_of(' ');
  // An empty or all-blank text has no first character, and substr would throw for a start at npos.
  // For " 0.4 " First is 1 and Last is 3, which gives the length 3 - 1 + 1 = 3.
  return First == std::string::npos ? "" : Text.substr(First, Last - First + 1);
}

// Splits at the bars and drops blank fields, so a full row yields seven cells: thickness, width
// and five currents. A blank cell would move the later ones to the left, which the caller notices
// by the count.
std::vector<std::string> Cells(const std::string& Row) {
  std::vector<std::string> Result;
  std::stringstream Stream(Row);
  std::string Cell;
  while (std::getline(Stream, Cell, '|'))
    if (!Trim(Cell).empty())
      Result.push_back(Trim(Cell));
  return Result;
}

TStep Box(int Number) {
  return CheckBoxStep(Number);
}

// The order of the boxes and repeated numbers make no difference, because each box only sets its
// own bit. An empty list gives a selection with nothing checked.
TCurrentSelection Ticked(std::initializer_list<int> Boxes) {
  TCurrentSelection Selection;
  for (int Number : Boxes)
    Selection.Set(Box(Number), true);
  return Selection;
}

TEST(CurrentTable, EveryEntryMatchesThePrintedTables) {
  // Four thicknesses times 20 widths. T and W are derived from the row number alone, so an extra
  // row would index past the end of Thicknesses; the assertion stops the test before that.
  ASSERT_EQ(PrintedRows.size(), 80u);
  const std::vector<std::string> Widths = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.8",
                                           "1",   "1.2", "1.5", "2",   "2.5", "3",   "3.5",
                                           "4",   "5",   "6",   "7",   "8",   "10"};
  const std::vector<std::string> Thicknesses = {"18", "35", "70", "100"};
  int Irregular = 0;
  for (std::size_t Row = 0; Row < PrintedRows.size(); ++Row) {
    const auto C = Cells(PrintedRows[Row]);
    // Has to stop the test rather than just report, since cells 0 to 6 are read without another
    // check.
    ASSERT_EQ(C.size(), 7u) << PrintedRows[Row];
    // Row 47 gives T = 47 / 20 = 2 and W = 47 % 20 = 7, so its labels must read "70 um" and "1
    // mm". Comparing them proves that the rows stand in table order.
    const int T = static_cast<int>(Row / 20);
    const int W = static_cast<int>(Row % 20);
    ASSERT_EQ(C[0], Thicknesses[static_cast<std::size_t>(T)] + " um");
    ASSERT_EQ(C[1], Widths[static_cast<std::size_t>(W)] + " mm");
    for (int R = 0; R < RiseStepCount; ++R) {
      // The first two cells are labels, so rise step 0 is cell 2 and step 4 is cell 6.
      const std::string Number = C[static_cast<std::size_t>(R + 2)];
      // The usual form turns 0.25 into " 0.25A " and >35 into " >35A "; the two marked cells
      // replace it below.
      std::string Expected = " " + Number + "A ";
      if (Number == "4.5 (*)") {
        Expected = " 4.5 ";
        ++Irregular;
      } else if (Number == "6.5 (*)") {
        Expected = "6.5A ";
        ++Irregular;
      }
      EXPECT_EQ(TCurrentTable::Entry(W, T, R), Expected)
          << C[0] << ", " << C[1] << ", rise step " << R;
    }
  }
  // Any other total means that a mark in PrintedRows was added, lost or altered.
  EXPECT_EQ(Irregular, 2);
}

// Tests the first and last box of each axis, where a shifted limit would show: 20 is still a width
// and 21 already a thickness, 24 is still a thickness and 25 already a rise. 0 and 30 lie just
// outside.
TEST(CurrentTable, CheckBoxesMapToTheAxesInOrder) {
  EXPECT_EQ(Box(1), (TStep{TAxis::Width, 0}));
  EXPECT_EQ(Box(20), (TStep{TAxis::Width, 19}));
  EXPECT_EQ(Box(21), (TStep{TAxis::Thickness, 0}));
  EXPECT_EQ(Box(24), (TStep{TAxis::Thickness, 3}));
  EXPECT_EQ(Box(25), (TStep{TAxis::Rise, 0}));
  EXPECT_EQ(Box(29), (TStep{TAxis::Rise, 4}));
  EXPECT_THROW(Box(0), std::out_of_range);
  EXPECT_THROW(Box(30), std::out_of_range);
  // The lookup never reads these step values, so they are checked on their own at the indices of
  // boxes 8, 22 and 27.
  EXPECT_EQ(WidthStepsMm[7], 1.0);
  EXPECT_EQ(ThicknessStepsUm[1], 35);
  EXPECT_EQ(RiseStepsC[2], 45);
  EXPECT_THROW(TCurrentTable::Entry(20, 0, 0), std::out_of_range);
  EXPECT_THROW(TCurrentTable::Entry(0, -1, 0), std::out_of_range);
}

// Boxes holds check-box numbers, not step indices; Expected is nullopt where an axis has no tick.
struct TLookUpCase {
  const char* Name;
  std::initializer_list<int> Boxes;
  std::optional<std::string_view> Expected;
};

// The cases cover missing axes, both irregular texts, the ">" entries and several ticks on one
// axis. In the last case rise steps 0, 1 and 3 are checked; step 3 (75 °C) wins, and 1 mm at 18 µm
// gives " 3.9A ".
TEST(LookUpCurrent, SelectionsGiveTheExpectedText) {
  const TLookUpCase Cases[] = {
      {"nothing ticked", {}, std::nullopt},
      {"width only", {8}, std::nullopt},
      {"width and thickness only", {8, 22}, std::nullopt},
      {"thickness and rise only", {22, 27}, std::nullopt},
      {"1 mm, 35 um, 45 C", {8, 22, 27}, " 6A "},
      {"10 mm, 100 um, 100 C", {20, 24, 29}, " >35A "},
      {"0.1 mm, 18 um, 100 C", {1, 21, 29}, " 0.695A "},
      {"0.1 and 10 mm, 18 um, 10 C", {1, 20, 21, 25}, " 7.9A "},
      {"4 mm, 18 um, 10 C has no A", {15, 21, 25}, " 4.5 "},
      {"7 mm, 18 um, 10 C has no leading blank", {18, 21, 25}, "6.5A "},
      {"5 mm, 100 um, 10 C", {16, 24, 25}, " 14.5A "},
      {"6 mm, 100 um, 10 C", {17, 24, 25}, " >15A "},
      {"7 mm, 100 um, 10 C", {18, 24, 25}, " >16A "},
      {"8 mm, 100 um, 10 C", {19, 24, 25}, " >15A "},
      {"several thicknesses: the thickest wins", {8, 21, 23, 25}, " 5A "},
      {"several rises: the highest wins", {8, 21, 25, 26, 28}, " 3.9A "},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(LookUpCurrent(Ticked(Case.Boxes)), Case.Expected) << Case.Name;

  TCurrentSelection All;
  for (int Number = 1; Number <= CheckBoxCount; ++Number)
    All.Set(Box(Number), true);
  EXPECT_EQ(LookUpCurrent(All), " >35A ");
}

// Box 27 is the only rise checked, so clearing it empties that axis and the lookup that would give
// " 6A " finds nothing.
TEST(LookUpCurrent, UntickingAStepRemovesIt) {
  auto Selection = Ticked({8, 22, 27});
  Selection.Set(Box(27), false);
  EXPECT_EQ(LookUpCurrent(Selection), std::nullopt);
}

} // namespace
