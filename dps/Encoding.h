#pragma once

#include "dps/ByteStream.h"

#include <string>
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

// A file's bytes as UTF-8 text for the CSV reader, holding a block of them at a time: drops a
// byte order mark (unless the encoding is given as Windows-1250), settles an Unknown encoding,
// converts Windows-1250. UTF-8 passes as it is: the reader checks it record by record.
// Throws std::runtime_error at a Windows-1250 byte that has no character, once the text before
// it has been handed out.
class TDecodingSource final : public TByteSource {
public:
  TDecodingSource(TByteSource& Raw, TFileEncoding& Encoding);
  std::size_t Read(char* Data, std::size_t Size) override;

private:
  bool Fill();
  std::size_t ReadThrough(char* Data, std::size_t Size);
  void Start();
  void Settle();
  void Decode();

  TByteSource& FRaw;
  TFileEncoding& FEncoding;
  std::vector<char> FBuffer; // raw bytes; those in [FBegin, FEnd) are not handed out yet
  std::size_t FBegin = 0, FEnd = 0;
  bool FAtEnd = false, FStarted = false;
  std::string FDecoded; // converted text not handed out yet, from FDecodedPos
  std::size_t FDecodedPos = 0;
};

// Writes UTF-8 text in the file's encoding: its byte order mark first when it had one, then the
// text as it is, or converted to Windows-1250. Settles an Unknown encoding as UTF-8 at the first
// byte that is not ASCII.
class TEncodingSink final : public TByteSink {
public:
  TEncodingSink(TByteSink& Raw, TFileEncoding& Encoding) : FRaw(Raw), FEncoding(Encoding) {}
  // A character split between two calls is converted whole on the second.
  void Write(std::string_view Bytes) override;

private:
  TByteSink& FRaw;
  TFileEncoding& FEncoding;
  bool FStarted = false;
  std::string FPending, FEncoded;
};
