// The bitmap checks on any file contents. Besides no crash and no sanitizer report, it must hold
// that:
// - an accepted header starts with "BM", describes a picture of at least one pixel and at most
//   MaxBitmapPixels, whose pixel data starts after the headers and inside the file, and only
//   run-length codes come in 4-bit form;
// - the run-length body limit of an accepted layout is at most what a body of the largest
//   picture may take;
// - a run-length body that is complete stays complete when more bytes follow it.
// The run-length check also gets the bytes after the first three as a body of a small picture
// they describe, so that it is fuzzed without a valid header in front.

#include "vcl/checks/BitmapCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* What, std::size_t Size) {
  std::fprintf(stderr, "invariant broken: %s (input of %zu bytes)\n", What, Size);
  std::abort();
}

#define CHECK(Condition)                                                                           \
  do {                                                                                             \
    if (!(Condition))                                                                              \
      Broken(#Condition, Bytes.size());                                                            \
  } while (false)

void CheckRunLengthBody(std::span<const std::uint8_t> Bytes, std::span<const std::uint8_t> Body,
                        const TBitmapLayout& Layout) {
  if (Body.empty())
    return;
  if (IsCompleteRunLengthBody(Body.first(Body.size() - 1), Layout))
    CHECK(IsCompleteRunLengthBody(Body, Layout));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::span<const std::uint8_t> Bytes(Data, Size);

  if (const auto Layout = CheckBitmapHeader(Bytes.first(std::min(Size, BitmapHeaderBytes)), Size)) {
    CHECK(Bytes[0] == 'B' && Bytes[1] == 'M');
    CHECK(Layout->Width >= 1 && Layout->Rows >= 1);
    CHECK(Layout->Width * Layout->Rows <= MaxBitmapPixels);
    CHECK(Layout->PixelOffset >= 14 + 12 && Layout->PixelOffset < Size);
    CHECK(!Layout->FourBit || Layout->RunLength);
    if (Layout->RunLength) {
      const std::uint64_t Limit = RunLengthBodyLimit(*Layout);
      CHECK(Limit <= 6 * std::uint64_t{MaxBitmapPixels} + 2);
      const std::uint64_t BodySize = std::min<std::uint64_t>(Size - Layout->PixelOffset, Limit);
      CheckRunLengthBody(Bytes, Bytes.subspan(Layout->PixelOffset, BodySize), *Layout);
    }
  }

  if (Size >= 3) {
    TBitmapLayout Small;
    Small.Width = 1 + Bytes[0] % 64;
    Small.Rows = 1 + Bytes[1] % 64;
    Small.RunLength = true;
    Small.FourBit = (Bytes[2] & 1) != 0;
    CheckRunLengthBody(Bytes, Bytes.subspan(3), Small);
  }
  return 0;
}
