#include "dps/ByteStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

std::string SystemMessage(const char* What) {
  return std::string(What) + ": " + std::strerror(errno);
}

} // namespace

std::size_t TFileSource::Read(char* Data, std::size_t Size) {
  const std::size_t Count = std::fread(Data, 1, Size, FFile);
  if (Count == 0 && std::ferror(FFile))
    throw std::runtime_error(SystemMessage("chyba čtení"));
  return Count;
}

std::size_t TTextSource::Read(char* Data, std::size_t Size) {
  const std::size_t Count = std::min({Size, FPiece, FText.size() - FPos});
  FText.copy(Data, Count, FPos);
  FPos += Count;
  return Count;
}

void TFileSink::Write(std::string_view Bytes) {
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), FFile) != Bytes.size() || std::fflush(FFile) != 0)
    throw std::runtime_error(SystemMessage("chyba zápisu"));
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
