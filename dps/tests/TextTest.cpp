/*
 * Checks that Utf8FromUtf16 gives valid UTF-8 for sound UTF-16, and that a lone surrogate gives
 * bytes IsUtf8 refuses, so bad input is found by testing the converted text.
 */
#include "dps/Text.h"

#include <gtest/gtest.h>

namespace {

// Arguments as Windows hands them over, in UTF-16.
TEST(WideArguments, AreReadAsUtf8) {
  // Characters of one to four UTF-8 bytes. U+1F600 arrives as the pair D83D DE00 and must become
  // one four-byte sequence, not two of three bytes.
  const struct {
    std::u16string Wide;
    std::string Utf8;
  } Cases[] = {{u"", ""},
               {u"--tl-cu", "--tl-cu"},
               {u"10 °C", "10 \xC2\xB0"
                          "C"},
               {u"tloušťka", "tlou\xC5\xA1\xC5\xA5ka"},
               {u"\u20AC", "\xE2\x82\xAC"},
               {u"\uFFFF", "\xEF\xBF\xBF"},
               {u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
               {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"}};
  for (const auto& [Wide, Utf8] : Cases) {
    EXPECT_EQ(Utf8FromUtf16(Wide), Utf8);
    EXPECT_TRUE(IsUtf8(Utf8FromUtf16(Wide))) << Utf8;
  }
}

TEST(WideArguments, WithALoneSurrogateAreNotText) {
  // DC00 D800 has both halves in the wrong order, which makes no pair.
  for (const std::u16string Wide : {u"\xD800", u"a\xDC00",
                                    u"\xDBFF"
                                    u"A",
                                    u"\xDC00\xD800"})
    EXPECT_FALSE(IsUtf8(Utf8FromUtf16(Wide)));
}

} // namespace
