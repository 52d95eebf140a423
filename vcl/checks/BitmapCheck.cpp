/*
 * Decides from a bitmap file's first bytes and its total size whether its headers describe an
 * acceptable picture, and checks run-length pixel data separately. CheckBitmapHeader reads either
 * header family into one common form, then tests sizes, encoding, tables and pixel offset, in an
 * order where earlier tests keep later arithmetic in range. The header does not tell how long a
 * run-length body is, so such a body still has to go through IsCompleteRunLengthBody.
 */
#include "vcl/checks/BitmapCheck.h"

namespace {

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3 };

constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::size_t InfoAt = 14;

class TReader {
public:
  explicit TReader(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}
  // Offset is compared first so that the subtraction cannot wrap, however large a Count the file
  // claims.
  bool Has(std::size_t Offset, std::size_t Count) const {
    return Offset <= FBytes.size() && Count <= FBytes.size() - Offset;
  }
  // Little-endian, with no bounds check of its own: the caller has to cover the bytes with Has
  // first.
  std::uint32_t U16(std::size_t Offset) const {
    return std::uint32_t{FBytes[Offset]} | std::uint32_t{FBytes[Offset + 1]} << 8;
  }
  std::uint32_t U32(std::size_t Offset) const { return U16(Offset) | U16(Offset + 2) << 16; }
  // Widened to 64 bits, so that negating even the lowest 32-bit height stays in range.
  std::int64_t I32(std::size_t Offset) const { return static_cast<std::int32_t>(U32(Offset)); }

private:
  std::span<const std::uint8_t> FBytes;
};

struct TInfo {
  std::int64_t Width = 0, Height = 0;
  std::uint32_t Planes = 0, BitCount = 0, Compression = BiRgb, ColoursUsed = 0;
  std::uint32_t PaletteEntrySize = 4;
};

std::optional<TInfo> ReadInfo(const TReader& Head, std::uint32_t HeaderSize) {
  TInfo Info;
  // The short header has unsigned 16-bit sizes and no compression or colour count, so those two
  // keep their defaults.
  if (HeaderSize == CoreHeaderSize) {
    Info.Width = Head.U16(InfoAt + 4);
    Info.Height = Head.U16(InfoAt + 6);
    Info.Planes = Head.U16(InfoAt + 8);
    Info.BitCount = Head.U16(InfoAt + 10);
    Info.PaletteEntrySize = 3;
    return Info;
  }
  if (HeaderSize != InfoHeaderSize && HeaderSize != 108 && HeaderSize != 124)
    return std::nullopt;
  Info.Width = Head.I32(InfoAt + 4);
  Info.Height = Head.I32(InfoAt + 8);
  Info.Planes = Head.U16(InfoAt + 12);
  Info.BitCount = Head.U16(InfoAt + 14);
  Info.Compression = Head.U32(InfoAt + 16);
  Info.ColoursUsed = Head.U32(InfoAt + 32);
  return Info;
}

bool IsKnownEncoding(const TInfo& Info, std::uint32_t HeaderSize) {
  const auto Bits = Info.BitCount;
  switch (Info.Compression) {
  case BiRgb:
    return Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 ||
           (HeaderSize != CoreHeaderSize && (Bits == 16 || Bits == 32));
  case BiRle8:
    return Bits == 8 && Info.Height > 0; // run-length pictures are always stored bottom-up
  case BiRle4:
    return Bits == 4 && Info.Height > 0;
  case BiBitFields:
    return Bits == 16 || Bits == 32;
  default:
    return false;
  }
}

} // namespace

std::optional<TBitmapLayout> CheckBitmapHeader(std::span<const std::uint8_t> Head,
                                               std::uint64_t FileSize) {
  const TReader Reader(Head);
  if (!Reader.Has(0, InfoAt + 4) || Head[0] != 'B' || Head[1] != 'M')
    return std::nullopt;
  const std::uint32_t HeaderSize = Reader.U32(InfoAt);
  if (!Reader.Has(InfoAt, HeaderSize))
    return std::nullopt;
  const auto Info = ReadInfo(Reader, HeaderSize);
  if (!Info)
    return std::nullopt;
  const std::int64_t Rows = Info->Height < 0 ? -Info->Height : Info->Height;
  // Each side is bounded before the two are multiplied, so the product cannot overflow. The
  // encoding test also limits BitCount to values the shift below can take.
  if (Info->Width <= 0 || Rows == 0 || Info->Width > MaxBitmapPixels || Rows > MaxBitmapPixels ||
      Info->Width * Rows > MaxBitmapPixels || Info->Planes != 1 ||
      !IsKnownEncoding(*Info, HeaderSize))
    return std::nullopt;

  // The colour masks that follow a plain info header, then the palette.
  std::uint64_t TablesEnd = InfoAt + std::uint64_t{HeaderSize};
  if (Info->Compression == BiBitFields && HeaderSize == InfoHeaderSize)
    TablesEnd += 12;
  if (Info->BitCount <= 8) {
    const std::uint32_t MaxColours = std::uint32_t{1} << Info->BitCount;
    if (Info->ColoursUsed > MaxColours)
      return std::nullopt;
    // A colour count of zero means a full palette: 8 bits after a 40-byte header give 14 + 40 +
    // 256 * 4 = 1078.
    TablesEnd +=
        std::uint64_t{Info->ColoursUsed ? Info->ColoursUsed : MaxColours} * Info->PaletteEntrySize;
  }
  const TBitmapLayout Layout{Reader.U32(10), Info->Width, Rows,
                             Info->Compression == BiRle8 || Info->Compression == BiRle4,
                             Info->Compression == BiRle4};
  if (TablesEnd > FileSize || Layout.PixelOffset < InfoAt + HeaderSize ||
      Layout.PixelOffset >= FileSize)
    return std::nullopt;
  if (Layout.RunLength)
    return Layout;
  const std::uint64_t RowBits = static_cast<std::uint64_t>(Info->Width) * Info->BitCount;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes.
  const std::uint64_t RowBytes = (RowBits + 31) / 32 * 4;
  if (RowBytes * static_cast<std::uint64_t>(Rows) > FileSize - Layout.PixelOffset)
    return std::nullopt;
  return Layout;
}

std::uint64_t RunLengthBodyLimit(const TBitmapLayout& Layout) {
  // Room for a skip code (four bytes) before every pixel, an end-of-row code per row and the
  // end-of-picture code: more than any encoder writes.
  const auto Rows = static_cast<std::uint64_t>(Layout.Rows);
  return 4 * static_cast<std::uint64_t>(Layout.Width) * Rows + 2 * Rows + 2;
}

// Follows the codes and counts rows only; pixels are not measured against Width. At never passes
// Body.size(), which keeps the subtractions from wrapping.
bool IsCompleteRunLengthBody(std::span<const std::uint8_t> Body, const TBitmapLayout& Layout) {
  std::int64_t Row = 0;
  std::size_t At = 0;
  while (Row < Layout.Rows) {
    if (Body.size() - At < 2)
      return false;
    const std::uint8_t Count = Body[At], Code = Body[At + 1];
    At += 2;
    if (Count != 0)
      continue; // a run of Count pixels of one colour
    if (Code == 0) {
      ++Row;
    } else if (Code == 1) {
      return true;
    } else if (Code == 2) {
      if (Body.size() - At < 2)
        return false;
      // The first byte moves right and the second down, so only the second matters here. Row may
      // pass Layout.Rows, which ends the loop as complete.
      Row += Body[At + 1];
      At += 2;
    } else {
      // Code literal pixels, padded to a whole number of 16-bit words.
      const std::size_t Bytes = Layout.FourBit ? (Code + 1u) / 2 : Code;
      const std::size_t Padded = (Bytes + 1) / 2 * 2;
      if (Body.size() - At < Padded)
        return false;
      At += Padded;
    }
  }
  return true;
}
