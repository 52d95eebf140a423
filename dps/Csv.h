#pragma once

#include "dps/ByteStream.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that cannot be read or parsed, at a line (1 = the first).
class TCsvError : public std::runtime_error {
public:
  TCsvError(long Line, const std::string& Message) : std::runtime_error(Message), FLine(Line) {}
  long Line() const noexcept { return FLine; }

private:
  long FLine;
};

// Reads CSV records one at a time (RFC 4180 quoting, UTF-8; lines end with LF, CRLF or CR
// alone) from a byte stream, holding no more than the record being read. Empty lines carry no
// record and are skipped.
class TCsvReader {
public:
  // Separator ',', ';' or '\t'; 0 takes the one of them found most often outside quotes on the
  // first line that is not empty (',' when none is).
  explicit TCsvReader(TByteSource& Source, char Separator = ',');

  // The next record's fields, or false at the end. The views (and Record) stay valid until the
  // next call.
  // Throws TCsvError for an unterminated quote, a quote inside an unquoted field, anything but
  // the separator or a line end after a closing quote, bytes that are not UTF-8, a record beyond
  // MaxRecordSize and a failure to read.
  bool Next(std::vector<std::string_view>& Fields);

  char Separator() const noexcept { return FSeparator; }
  // The last record's text as read, without its line end: its fields as CSV.
  std::string_view Record() const noexcept { return FRecord; }
  // The line the last record began on.
  long Line() const noexcept { return FRecordLine; }
  // The last record's line end: "\n", "\r\n", "\r", or empty at the end of the input.
  std::string_view LineEnd() const noexcept { return FLineEnd; }

  static constexpr std::size_t MaxRecordSize = 1 << 20;

private:
  void DetectSeparator();
  bool FindRecordEnd(std::size_t& Stop, std::size_t& Next);
  bool Refill();
  void CheckRecordSize(std::size_t Size) const;
  void Split(std::size_t End, std::vector<std::string_view>& Fields);

  TByteSource& FSource;
  char FSeparator;
  std::vector<char> FBuffer;
  std::string FUnquoted;
  std::string_view FRecord, FLineEnd;
  std::size_t FBegin = 0, FEnd = 0; // the unread bytes
  // How far the scan for the current record's end has come, so that a refill does not rescan.
  enum class TScan { FieldStart, Unquoted, Quoted, CrInQuoted, QuoteInQuoted, Cr };
  std::size_t FScanned = 0;
  TScan FScan = TScan::FieldStart;
  long FScanLines = 0;
  bool FAtEnd = false;
  long FLine = 1, FRecordLine = 0;
};

// Appends Text as one CSV field, quoted when it holds Separator, a quote, CR or LF.
void AppendCsvField(TOutput& Out, std::string_view Text, char Separator);
