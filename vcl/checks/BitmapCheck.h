#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Checks of a Windows bitmap file made before the image reader sees it: a header can claim any
// size, and the reader would allocate whatever it claims and quietly accept a body cut short.

// Largest picture accepted, in pixels.
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 24;

// Bytes the header check needs from the start of the file: the file header and the largest
// info header.
inline constexpr std::size_t BitmapHeaderBytes = 14 + 124;

struct TBitmapLayout {
  std::uint64_t PixelOffset = 0; // where the pixel data starts in the file
  std::int64_t Width = 0, Rows = 0;
  bool RunLength = false;
  bool FourBit = false; // run-length codes of 4-bit pixels rather than 8-bit ones
};

// The layout Head (the first bytes of a file of FileSize bytes) describes when its headers are
// consistent, the picture is within MaxBitmapPixels, and its palette and (for uncompressed
// pictures) pixel rows lie wholly inside the file.
std::optional<TBitmapLayout> CheckBitmapHeader(std::span<const std::uint8_t> Head,
                                               std::uint64_t FileSize);

// The most bytes a run-length body of Layout's size can take, so that no more is read.
std::uint64_t RunLengthBodyLimit(const TBitmapLayout& Layout);

// Whether a run-length body reaches its end-of-picture code, or the end of its last row, before
// its bytes run out.
bool IsCompleteRunLengthBody(std::span<const std::uint8_t> Body, const TBitmapLayout& Layout);
