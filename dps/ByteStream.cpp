#include "dps/ByteStream.h"

#include "dps/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#ifdef _WIN32
std::FILE* OpenBytes(const std::string& Name) {
  const int Size = MultiByteToWideChar(CP_UTF8, 0, Name.c_str(), -1, nullptr, 0);
  if (Size <= 0) {
    errno = ENOENT;
    return nullptr;
  }
  // Size includes the terminating null, because the length passed was -1.
  std::wstring Wide(std::size_t(Size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Name.c_str(), -1, Wide.data(), Size);
  return _wfopen(Wide.c_str(), L"rb");
}

void UseBytes(std::FILE* Stream) {
  _setmode(_fileno(Stream), _O_BINARY);
}
#else
std::FILE* OpenBytes(const std::string& Name) {
  return std::fopen(Name.c_str(), "rb");
}

void UseBytes(std::FILE*) {}
#endif

std::size_t TFileSource::Read(char* Data, std::size_t Size) {
  const std::size_t Count = std::fread(Data, 1, Size, FFile);
  if (Count == 0 && std::ferror(FFile))
    throw std::runtime_error(MessageText(TMessage::ReadError, {std::strerror(errno)}));
  return Count;
}

std::size_t TTextSource::Read(char* Data, std::size_t Size) {
  // Given room, ten bytes in pieces of 4 come as 4, 4, 2 and then 0.
  const std::size_t Count = std::min({Size, FPiece, FText.size() - FPos});
  FText.copy(Data, Count, FPos);
  FPos += Count;
  return Count;
}

void TFileSink::Write(std::string_view Bytes) {
  FWritten = true;
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), FFile) != Bytes.size() || std::fflush(FFile) != 0)
    throw TWriteError(MessageText(TMessage::WriteError, {std::strerror(errno)}));
}

void TFileSink::Close() {
  if (std::fclose(FFile) != 0 && (errno != EBADF || FWritten))
    throw TWriteError(MessageText(TMessage::WriteError, {std::strerror(errno)}));
}

TOutput::TOutput(TByteSink& Sink) : FSink(Sink) {
  FBuffer.reserve(FlushSize * 2);
}

void TOutput::Flush() {
  if (FBuffer.empty())
    return;
  FSink.Write(FBuffer);
  FBuffer.clear();
}
