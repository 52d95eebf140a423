#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversion between Windows-1250, the code page Czech spreadsheets save text in, and UTF-8,
// through the platform's converter: glibc's iconv (Windows1250Iconv.cpp), Windows' code pages
// (Windows1250Win32.cpp). Callers hand over only the runs of bytes that are not ASCII, which both
// encodings write alike. Throws std::runtime_error when the platform has no such converter.

// Appends the UTF-8 form of Bytes to Utf8 and gives how many bytes it took: fewer than all when
// it meets one of the bytes the code page leaves without a character (0x81, 0x83, 0x88, 0x90,
// 0x98).
std::size_t Windows1250ToUtf8(std::string_view Bytes, std::string& Utf8);

// Appends the Windows-1250 form of Utf8 (whole, valid sequences) to Bytes and gives how many
// bytes it took: fewer than all when it meets a character the code page lacks.
std::size_t Utf8ToWindows1250(std::string_view Utf8, std::string& Bytes);
