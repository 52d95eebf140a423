/*
 * Helpers that work on the bytes of UTF-8 text without consulting the locale. Only IsUtf8 judges
 * whether the bytes are valid; FoldCase and AppendJsonString copy what they do not recognise, so
 * bad input stays bad in their output.
 */
#include "dps/Text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

std::string_view TrimBlanks(std::string_view Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  // Without this return, substr would throw on text that is empty or all blanks.
  if (First == std::string_view::npos)
    return {};
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

std::size_t AsciiPrefix(std::string_view Text) {
  std::size_t Length = 0;
  // The mask tests the high bits of eight bytes at once, and memcpy allows any alignment. The loop
  // below finds the exact place: with 10 ASCII bytes before the first other one, this loop gets to
  // 8 and that one to 10.
  for (std::uint64_t Word; Length + 8 <= Text.size(); Length += 8) {
    std::memcpy(&Word, Text.data() + Length, 8);
    if (Word & 0x8080808080808080u)
      break;
  }
  while (Length < Text.size() && static_cast<unsigned char>(Text[Length]) < 0x80)
    ++Length;
  return Length;
}

namespace {

// The small letter of a code point of Latin-1 or Latin Extended-A, or the code point itself.
char32_t SmallLetter(char32_t Code) {
  // U+00D7, the multiplication sign, lies among the capitals but has no small letter.
  if ((Code >= 0xC0 && Code <= 0xDE && Code != 0xD7))
    return Code + 0x20;
  if (Code == 0x178)
    return 0xFF;
  // In Latin Extended-A the capital and small letters alternate, from an even code point up to
  // U+0137 and from U+014A to U+0177, from an odd one from U+0139 to U+0148 and from U+0179.
  const bool EvenCapital =
      (Code >= 0x100 && Code <= 0x137 && Code != 0x130) || (Code >= 0x14A && Code <= 0x177);
  // U+0138 and U+017F fall outside both ranges and stay as they are, and so does U+0130, whose
  // successor is not its small letter. U+0160 is even and becomes U+0161; U+017D is odd and
  // becomes U+017E.
  const bool OddCapital = (Code >= 0x139 && Code <= 0x148) || (Code >= 0x179 && Code <= 0x17E);
  if ((EvenCapital && Code % 2 == 0) || (OddCapital && Code % 2 == 1))
    return Code + 1;
  return Code;
}

} // namespace

std::string FoldCase(std::string_view Text) {
  std::string Folded;
  Folded.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    if (Lead >= 'A' && Lead <= 'Z') {
      Folded.push_back(static_cast<char>(Lead + ('a' - 'A')));
    } else if (Lead >= 0xC3 && Lead <= 0xC5 && I + 1 < Text.size() &&
               (static_cast<unsigned char>(Text[I + 1]) & 0xC0) == 0x80) {
      // Two bytes: U+00C0 to U+017F, whose small letters are two bytes as well.
      const auto Trail = static_cast<unsigned char>(Text[++I]);
      // The bytes C5 A0 give U+0160, folded to U+0161 and written as C5 A1. The length never
      // changes, so the reserved size is enough.
      const char32_t Small =
          SmallLetter(static_cast<char32_t>((Lead & 0x1F) << 6 | (Trail & 0x3F)));
      Folded.push_back(static_cast<char>(0xC0 | Small >> 6));
      Folded.push_back(static_cast<char>(0x80 | (Small & 0x3F)));
    } else {
      Folded.push_back(static_cast<char>(Lead));
    }
  }
  return Folded;
}

bool IsUtf8(std::string_view Text) {
  const auto* Byte = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* End = Byte + Text.size();
  while (Byte < End) {
    // Most of a measurement file is ASCII: eight bytes at a time while no high bit is set.
    if (End - Byte >= 8) {
      std::uint64_t Word;
      std::memcpy(&Word, Byte, 8);
      if ((Word & 0x8080808080808080u) == 0) {
        Byte += 8;
        continue;
      }
    }
    const unsigned char Lead = *Byte;
    if (Lead < 0x80) {
      ++Byte;
      continue;
    }
    int Length;
    // The narrowed ranges below refuse overlong forms (after E0 and F0), surrogates (after ED) and
    // code points above U+10FFFF (after F4).
    unsigned char Low = 0x80, High = 0xBF; // the allowed range of the second byte
    if (Lead >= 0xC2 && Lead <= 0xDF)
      Length = 2;
    else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Length = 3;
      if (Lead == 0xE0)
        Low = 0xA0;
      if (Lead == 0xED)
        High = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Length = 4;
      if (Lead == 0xF0)
        Low = 0x90;
      if (Lead == 0xF4)
        High = 0x8F;
    } else
      return false;
    // The length is tested first, so that no byte past the end is read. A sequence cut short by
    // the end is refused, which is why TDecodingSource::Settle trims a full window beforehand.
    if (End - Byte < Length || Byte[1] < Low || Byte[1] > High)
      return false;
    for (int I = 2; I < Length; ++I)
      if (Byte[I] < 0x80 || Byte[I] > 0xBF)
        return false;
    Byte += Length;
  }
  return true;
}

std::string Utf8FromUtf16(std::u16string_view Text) {
  std::string Utf8;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t Code = Text[I];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A lone surrogate
    // is encoded in three bytes, which IsUtf8 refuses.
    if (Code >= 0xD800 && Code <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
        Text[I + 1] <= 0xDFFF)
      Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++I] - 0xDC00);
    const auto Byte = [&Utf8](char32_t Bits) { Utf8.push_back(static_cast<char>(Bits)); };
    if (Code < 0x80) {
      Byte(Code);
    } else if (Code < 0x800) {
      Byte(0xC0 | (Code >> 6));
      Byte(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
      Byte(0xE0 | (Code >> 12));
      Byte(0x80 | ((Code >> 6) & 0x3F));
      Byte(0x80 | (Code & 0x3F));
    } else {
      Byte(0xF0 | (Code >> 18));
      Byte(0x80 | ((Code >> 12) & 0x3F));
      Byte(0x80 | ((Code >> 6) & 0x3F));
      Byte(0x80 | (Code & 0x3F));
    }
  }
  return Utf8;
}

void AppendJsonString(std::string& Json, std::string_view Text) {
  static constexpr char Hex[] = "0123456789abcdef";
  Json.push_back('"');
  for (const char Char : Text) {
    const auto Byte = static_cast<unsigned char>(Char);
    if (Char == '"' || Char == '\\') {
      Json.push_back('\\');
      Json.push_back(Char);
    } else if (Byte < 0x20) {
      Json.append("\\u00");
      Json.push_back(Hex[Byte >> 4]);
      Json.push_back(Hex[Byte & 0xF]);
    } else
      Json.push_back(Char);
  }
  Json.push_back('"');
}

std::string ShortestDecimal(double Value) {
  char Digits[32];
  // Without a format or precision, to_chars writes the fewest digits that read back as the same
  // double, so 0.1 stays 0.1; 32 characters hold any double in this form.
  const auto [End, Error] = std::to_chars(Digits, Digits + sizeof Digits, Value);
  return std::string(Digits, End);
}
