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

// Reads CSV records one at a time (RFC 4180 quoting, UTF-8, LF or CRLF line ends) from a byte
// stream, holding no more than the record being read. Empty lines carry no record and are
// skipped; a UTF-8 byte order mark at the start is dropped.
class TCsvReader {
public:
  explicit TCsvReader(TByteSource& Source);

  // The next record's fields, or false at the end. The views (and Record) stay valid until the
  // next call.
  // Throws TCsvError for an unterminated quote, a quote inside an unquoted field, anything but
  // a comma after a closing quote, bytes that are not UTF-8, a record beyond MaxRecordSize and
  // a failure to read.
  bool Next(std::vector<std::string_view>& Fields);

  // The last record's text as read, without its line end: its fields as CSV.
  std::string_view Record() const noexcept { return FRecord; }
  // The line the last record began on.
  long Line() const noexcept { return FRecordLine; }
  // Whether the last record ended with CRLF.
  bool EndedWithCrLf() const noexcept { return FCrLf; }

  static constexpr std::size_t MaxRecordSize = 1 << 20;

private:
  bool FindRecordEnd(std::size_t& End);
  bool Refill();
  void CheckRecordSize(std::size_t Size) const;
  void Split(std::size_t End, std::vector<std::string_view>& Fields);

  TByteSource& FSource;
  std::vector<char> FBuffer;
  std::string FUnquoted;
  std::string_view FRecord;
  std::size_t FBegin = 0, FEnd = 0; // the unread bytes
  // How far the scan for the current record's end has come, so that a refill does not rescan.
  enum class TScan { FieldStart, Unquoted, Quoted, QuoteInQuoted, CrAfterQuote };
  std::size_t FScanned = 0;
  TScan FScan = TScan::FieldStart;
  long FScanLines = 0;
  bool FAtEnd = false, FStarted = false, FCrLf = false;
  long FLine = 1, FRecordLine = 0;
};

// Appends Text as one CSV field, quoted when it holds a comma, a quote, CR or LF.
void AppendCsvField(TOutput& Out, std::string_view Text);
