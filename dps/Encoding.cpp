#include "dps/Encoding.h"

#include "dps/Messages.h"
#include "dps/Text.h"
#include "dps/Windows1250.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(char Byte) {
  return static_cast<unsigned char>(Byte) < 0x80;
}

// Text without a UTF-8 sequence that its end cuts short.
std::string_view WithoutCutSequence(std::string_view Text) {
  for (std::size_t Back = 1; Back <= std::min<std::size_t>(4, Text.size()); ++Back) {
    const auto Byte = static_cast<unsigned char>(Text[Text.size() - Back]);
    if ((Byte & 0xC0) == 0x80)
      continue; // a continuation byte: the sequence began further back
    const std::size_t Length = Byte >= 0xF0 ? 4 : Byte >= 0xE0 ? 3 : Byte >= 0xC0 ? 2 : 1;
    return Length > Back ? Text.substr(0, Text.size() - Back) : Text;
  }
  return Text;
}

// The length of the run of bytes that are not ASCII at the start of Text.
std::size_t NonAsciiPrefix(std::string_view Text) {
  std::size_t Length = 0;
  while (Length < Text.size() && !IsAscii(Text[Length]))
    ++Length;
  return Length;
}

} // namespace

TDecodingSource::TDecodingSource(TByteSource& Raw, TFileEncoding& Encoding)
    : FRaw(Raw), FEncoding(Encoding), FBuffer(64 * 1024) {}

// Reads raw bytes after those not handed out yet; false at the end.
bool TDecodingSource::Fill() {
  if (FAtEnd)
    return false;
  if (FBegin > 0) {
    std::memmove(FBuffer.data(), FBuffer.data() + FBegin, FEnd - FBegin);
    FEnd -= FBegin;
    FBegin = 0;
  }
  if (FEnd == FBuffer.size()) // only while a few more bytes settle the encoding
    FBuffer.resize(FBuffer.size() * 2);
  const std::size_t Count = FRaw.Read(FBuffer.data() + FEnd, FBuffer.size() - FEnd);
  FEnd += Count;
  FAtEnd = Count == 0;
  return Count > 0;
}

void TDecodingSource::Start() {
  FStarted = true;
  while (FEnd - FBegin < ByteOrderMark.size() && Fill()) {
  }
  if (FEncoding.Encoding != TEncoding::Windows1250 &&
      std::string_view(FBuffer.data() + FBegin, FEnd - FBegin).starts_with(ByteOrderMark)) {
    FBegin += ByteOrderMark.size();
    FEncoding = {TEncoding::Utf8, true};
  }
}

// Settles an Unknown encoding on the bytes from the first that is not ASCII, SettleWindow of
// them (fewer at the end of the file), however the file comes in.
void TDecodingSource::Settle() {
  constexpr std::size_t SettleWindow = 256;
  while (FEncoding.Encoding == TEncoding::Unknown) {
    const std::string_view Unread(FBuffer.data() + FBegin, FEnd - FBegin);
    const std::size_t Ascii = AsciiPrefix(Unread);
    if (Ascii == Unread.size())
      return;
    const std::string_view Rest = Unread.substr(Ascii);
    if (Rest.size() < SettleWindow && Fill())
      continue;
    const std::string_view Window = Rest.substr(0, SettleWindow);
    // A character the window's end cuts short may go on after it; the file's end cuts nothing.
    const bool Utf8 = IsUtf8(Window.size() < SettleWindow ? Window : WithoutCutSequence(Window));
    FEncoding.Encoding = Utf8 ? TEncoding::Utf8 : TEncoding::Windows1250;
  }
}

// Converts the Windows-1250 bytes not handed out yet into FDecoded, up to a byte without a
// character.
void TDecodingSource::Decode() {
  FDecoded.clear();
  FDecodedPos = 0;
  while (FBegin < FEnd) {
    const std::string_view Unread(FBuffer.data() + FBegin, FEnd - FBegin);
    const std::size_t Ascii = AsciiPrefix(Unread);
    FDecoded.append(Unread.substr(0, Ascii));
    FBegin += Ascii;
    const std::string_view Run = Unread.substr(Ascii, NonAsciiPrefix(Unread.substr(Ascii)));
    const std::size_t Taken = Windows1250ToUtf8(Run, FDecoded);
    FBegin += Taken;
    if (Taken < Run.size()) {
      if (FDecoded.empty())
        throw std::runtime_error(NoWindows1250CharacterMessage(Run[Taken]));
      return;
    }
  }
}

// With nothing held back and no conversion to make, the raw bytes go straight to the reader; of
// an open encoding's, those from the first that is not ASCII are held back to settle it on.
std::size_t TDecodingSource::ReadThrough(char* Data, std::size_t Size) {
  const std::size_t Count = FRaw.Read(Data, Size);
  FAtEnd = Count == 0;
  if (FEncoding.Encoding == TEncoding::Utf8)
    return Count;
  const std::size_t Ascii = AsciiPrefix({Data, Count});
  if (FBuffer.size() < Count - Ascii)
    FBuffer.resize(Count - Ascii);
  std::memcpy(FBuffer.data(), Data + Ascii, Count - Ascii);
  FBegin = 0;
  FEnd = Count - Ascii;
  return Ascii;
}

std::size_t TDecodingSource::Read(char* Data, std::size_t Size) {
  if (!FStarted)
    Start();
  for (;;) {
    if (FDecodedPos < FDecoded.size()) {
      const std::size_t Count = std::min(Size, FDecoded.size() - FDecodedPos);
      FDecoded.copy(Data, Count, FDecodedPos);
      FDecodedPos += Count;
      return Count;
    }
    if (FBegin == FEnd && FEncoding.Encoding != TEncoding::Windows1250) {
      if (FAtEnd)
        return 0;
      if (const std::size_t Count = ReadThrough(Data, Size); Count > 0 || FAtEnd)
        return Count;
    }
    if (FBegin == FEnd && !Fill())
      return 0;
    Settle();
    if (FEncoding.Encoding != TEncoding::Windows1250) {
      const std::size_t Count = std::min(Size, FEnd - FBegin);
      std::memcpy(Data, FBuffer.data() + FBegin, Count);
      FBegin += Count;
      return Count;
    }
    Decode();
  }
}

void TEncodingSink::Write(std::string_view Bytes) {
  if (!FStarted) {
    FStarted = true;
    if (FEncoding.ByteOrderMark)
      FRaw.Write(ByteOrderMark);
  }
  if (FEncoding.Encoding == TEncoding::Unknown && AsciiPrefix(Bytes) < Bytes.size())
    FEncoding.Encoding = TEncoding::Utf8;
  if (FEncoding.Encoding != TEncoding::Windows1250) {
    FRaw.Write(Bytes);
    return;
  }
  std::string_view Text = Bytes;
  if (!FPending.empty()) {
    FPending.append(Bytes);
    Text = FPending;
  }
  FEncoded.clear();
  std::size_t Pos = 0;
  while (Pos < Text.size()) {
    const std::size_t Ascii = AsciiPrefix(Text.substr(Pos));
    FEncoded.append(Text.substr(Pos, Ascii));
    Pos += Ascii;
    std::string_view Run = Text.substr(Pos, NonAsciiPrefix(Text.substr(Pos)));
    if (Pos + Run.size() == Text.size())
      Run = WithoutCutSequence(Run);
    if (Utf8ToWindows1250(Run, FEncoded) < Run.size())
      throw TWriteError(NoWindows1250FormMessage());
    Pos += Run.size();
    if (Run.empty())
      break;
  }
  FPending = std::string(Text.substr(Pos)); // Text may lie in FPending itself
  FRaw.Write(FEncoded);
}
