#pragma once

#include <string>
#include <string_view>

// The text without its leading and trailing blanks (spaces), as the windows' fields are read by
// eye.
std::string_view TrimBlanks(std::string_view Text);

// The length of the run of ASCII bytes at the start of Text.
std::size_t AsciiPrefix(std::string_view Text);

// UTF-8 Text with the capitals of ASCII, Latin-1 and Latin Extended-A (every Czech letter among
// them) made small, the same in every locale: "DÉLKA" and "Délka" give "délka".
std::string FoldCase(std::string_view Text);

// Whether Text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view Text);

// UTF-16 Text (Windows' own) as UTF-8. A lone surrogate, which no UTF-8 can hold, is written as
// its own three bytes, so that IsUtf8 refuses the result as not text.
std::string Utf8FromUtf16(std::u16string_view Text);

// Text as a JSON string, quotes included, appended to Json. Text must be UTF-8.
void AppendJsonString(std::string& Json, std::string_view Text);

// The shortest decimal that reads back as Value, with a period whatever the locale.
std::string ShortestDecimal(double Value);
