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

std::size_t TDecodingSource::Read(char* Data, std::size_t Size) {
  if (!FStarted)
    Start();
  if (FEncoding.Encoding == TEncoding::Unknown) {
    if (const std::size_t Count = ReadAscii(Data, Size); Count > 0 || Held().empty())
      return Count;
    Settle();
  }
  return FEncoding.Encoding == TEncoding::Windows1250 ? ReadConverted(Data, Size)
                                                      : ReadThrough(Data, Size);
}

const TFileEncoding& TDecodingSource::EncodingToWrite(std::string_view Text) {
  if (FEncoding.Encoding == TEncoding::Unknown && AsciiPrefix(Text) < Text.size())
    FEncoding.Encoding = TEncoding::Utf8;
  return FEncoding;
}

void TDecodingSource::Start() {
  FStarted = true;
  while (Held().size() < ByteOrderMark.size() && Fill()) {
  }
  if (FEncoding.Encoding != TEncoding::Windows1250 && Held().starts_with(ByteOrderMark)) {
    FBegin += ByteOrderMark.size();
    FEncoding = {TEncoding::Utf8, true};
  }
}

// While the encoding is open: ASCII, straight from the file when nothing is held; the bytes from
// the first that is not ASCII are held to settle it on. 0 at the end, and when held bytes that
// are not all ASCII are to settle it.
std::size_t TDecodingSource::ReadAscii(char* Data, std::size_t Size) {
  if (!Held().empty())
    return AsciiPrefix(Held()) < Held().size() ? 0 : HandOut(Data, std::min(Size, Held().size()));
  const std::size_t Count = ReadRaw(Data, Size);
  const std::size_t Ascii = AsciiPrefix({Data, Count});
  Hold({Data + Ascii, Count - Ascii});
  return Ascii;
}

// Settles the encoding on the SettleWindow bytes from the first held one that is not ASCII
// (fewer at the end of the file), however the file comes in.
void TDecodingSource::Settle() {
  constexpr std::size_t SettleWindow = 256;
  while (Held().size() - AsciiPrefix(Held()) < SettleWindow && Fill()) {
  }
  const std::string_view Window = Held().substr(AsciiPrefix(Held()), SettleWindow);
  // A character the window's end cuts short may go on after it; the file's end cuts nothing.
  const bool Utf8 = IsUtf8(Window.size() < SettleWindow ? Window : WithoutCutSequence(Window));
  FEncoding.Encoding = Utf8 ? TEncoding::Utf8 : TEncoding::Windows1250;
}

// UTF-8 as it is: the bytes held, then straight from the file.
std::size_t TDecodingSource::ReadThrough(char* Data, std::size_t Size) {
  return Held().empty() ? ReadRaw(Data, Size) : HandOut(Data, std::min(Size, Held().size()));
}

// Windows-1250 converted, block by block.
std::size_t TDecodingSource::ReadConverted(char* Data, std::size_t Size) {
  while (FDecodedPos == FDecoded.size()) {
    if (Held().empty() && !Fill())
      return 0;
    Decode();
  }
  const std::size_t Count = std::min(Size, FDecoded.size() - FDecodedPos);
  FDecoded.copy(Data, Count, FDecodedPos);
  FDecodedPos += Count;
  return Count;
}

std::size_t TDecodingSource::ReadRaw(char* Data, std::size_t Size) {
  if (FAtEnd)
    return 0;
  const std::size_t Count = FRaw.Read(Data, Size);
  FAtEnd = Count == 0;
  return Count;
}

// Reads raw bytes after those held; false at the end.
bool TDecodingSource::Fill() {
  if (FBegin > 0) {
    std::memmove(FBuffer.data(), FBuffer.data() + FBegin, FEnd - FBegin);
    FEnd -= FBegin;
    FBegin = 0;
  }
  if (FEnd == FBuffer.size()) // only while a few more bytes settle the encoding
    FBuffer.resize(FBuffer.size() * 2);
  const std::size_t Count = ReadRaw(FBuffer.data() + FEnd, FBuffer.size() - FEnd);
  FEnd += Count;
  return Count > 0;
}

// Holds Bytes, read straight into the reader's block, in place of nothing held.
void TDecodingSource::Hold(std::string_view Bytes) {
  if (FBuffer.size() < Bytes.size())
    FBuffer.resize(Bytes.size());
  Bytes.copy(FBuffer.data(), Bytes.size());
  FBegin = 0;
  FEnd = Bytes.size();
}

std::size_t TDecodingSource::HandOut(char* Data, std::size_t Count) {
  std::memcpy(Data, FBuffer.data() + FBegin, Count);
  FBegin += Count;
  return Count;
}

// Converts the held bytes into FDecoded, up to a byte without a character.
void TDecodingSource::Decode() {
  FDecoded.clear();
  FDecodedPos = 0;
  while (!Held().empty()) {
    const std::string_view Unread = Held();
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

void TEncodingSink::Write(std::string_view Bytes) {
  const TFileEncoding& Encoding = FSource.EncodingToWrite(Bytes);
  if (!FStarted) {
    FStarted = true;
    if (Encoding.ByteOrderMark)
      FRaw.Write(ByteOrderMark);
  }
  if (Encoding.Encoding != TEncoding::Windows1250) {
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
      throw TWriteError(MessageText(TMessage::NoWindows1250Form));
    Pos += Run.size();
    if (Run.empty())
      break;
  }
  FPending = std::string(Text.substr(Pos)); // Text may lie in FPending itself
  FRaw.Write(FEncoded);
}
