#include "dps/Text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

std::string_view TrimBlanks(std::string_view Text) {
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string_view::npos)
    return {};
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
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
    if (End - Byte < Length || Byte[1] < Low || Byte[1] > High)
      return false;
    for (int I = 2; I < Length; ++I)
      if (Byte[I] < 0x80 || Byte[I] > 0xBF)
        return false;
    Byte += Length;
  }
  return true;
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
  const auto [End, Error] = std::to_chars(Digits, Digits + sizeof Digits, Value);
  return std::string(Digits, End);
}
