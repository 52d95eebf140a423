#pragma once

#include "dps/ByteStream.h"

#include <string>
#include <string_view>
#include <vector>

// The text encoding of a CSV file: given by an option, or settled by a UTF-8 byte order mark or
// by the 256 bytes from the file's first byte that is not ASCII (valid UTF-8 is UTF-8, anything
// else Windows-1250). What is written for the file follows it. Until it is settled, everything read
// and written has been ASCII, the same in both; the first text dps writes that is not ASCII
// settles it as UTF-8.
enum class TEncoding { Unknown, Utf8, Windows1250 };

struct TFileEncoding {
  TEncoding Encoding = TEncoding::Unknown;
  bool ByteOrderMark = false; // the file began with UTF-8's, and so does what is written
};

// A file's bytes as UTF-8 text for the CSV reader, holding a block of them at a time. The
// encoding is settled first: a byte order mark is dropped (unless the encoding is given as
// Windows-1250) and settles it as UTF-8; an Unknown one passes ASCII through and is settled
// as soon as a byte that is not ASCII has been read. Then UTF-8 passes as it is (the reader checks
// it record by record) and Windows-1250 is converted. What it settles it writes to Encoding. Throws
// std::runtime_error at a Windows-1250 byte that has no character, once the text before it has been
// handed out.
class TDecodingSource final : public TByteSource {
public:
  TDecodingSource(TByteSource& Raw, TFileEncoding& Encoding);
  std::size_t Read(char* Data, std::size_t Size) override;

  // The encoding to write Text in for this file, as far as it is settled: text that is not ASCII
  // settles an Unknown encoding as UTF-8, for what is read after it too.
  const TFileEncoding& EncodingToWrite(std::string_view Text);

private:
  void Start();
  std::size_t ReadAscii(char* Data, std::size_t Size);
  void Settle();
  std::size_t ReadThrough(char* Data, std::size_t Size);
  std::size_t ReadConverted(char* Data, std::size_t Size);
  std::size_t ReadRaw(char* Data, std::size_t Size);
  bool Fill();
  void Hold(std::string_view Bytes);
  std::string_view Held() const { return {FBuffer.data() + FBegin, FEnd - FBegin}; }
  std::size_t HandOut(char* Data, std::size_t Count);
  void Decode();

  TByteSource& FRaw;
  TFileEncoding& FEncoding;
  bool FStarted = false, FAtEnd = false;
  std::vector<char> FBuffer; // raw bytes; those in [FBegin, FEnd) are held, not handed out yet
  std::size_t FBegin = 0, FEnd = 0;
  std::string FDecoded; // Windows-1250 converted and not handed out yet, from FDecodedPos
  std::size_t FDecodedPos = 0;
};

// Writes UTF-8 text for the file that Source reads, in the encoding Source hands it at each write
// (EncodingToWrite): the file's byte order mark first when it had one, then the text as it is, or
// converted to Windows-1250.
class TEncodingSink final : public TByteSink {
public:
  TEncodingSink(TByteSink& Raw, TDecodingSource& Source) : FRaw(Raw), FSource(Source) {}
  // A character split between two calls is converted whole on the second.
  void Write(std::string_view Bytes) override;

private:
  TByteSink& FRaw;
  TDecodingSource& FSource;
  bool FStarted = false;
  std::string FPending, FEncoded;
};
