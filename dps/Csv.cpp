#include "dps/Csv.h"

#include "dps/Messages.h"
#include "dps/Text.h"

#include <cstdint>
#include <cstring>

namespace {

// Whether the eight bytes at Data hold a '"', an LF or a CR (the classic zero-byte test on each).
bool HasQuoteOrLineEnd(const char* Data) {
  std::uint64_t Word;
  std::memcpy(&Word, Data, 8);
  constexpr std::uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
  const std::uint64_t Quotes = Word ^ (Ones * '"'), Lfs = Word ^ (Ones * '\n'),
                      Crs = Word ^ (Ones * '\r');
  return (((Quotes - Ones) & ~Quotes) | ((Lfs - Ones) & ~Lfs) | ((Crs - Ones) & ~Crs)) & Highs;
}

} // namespace

TCsvReader::TCsvReader(TByteSource& Source, char Separator)
    : FSource(Source), FSeparator(Separator), FBuffer(64 * 1024) {}

bool TCsvReader::Refill() {
  if (FBegin > 0) {
    std::memmove(FBuffer.data(), FBuffer.data() + FBegin, FEnd - FBegin);
    FEnd -= FBegin;
    FBegin = 0;
  }
  if (FEnd == FBuffer.size())
    FBuffer.resize(FBuffer.size() * 2);
  std::size_t Count;
  try {
    Count = FSource.Read(FBuffer.data() + FEnd, FBuffer.size() - FEnd);
  } catch (const std::runtime_error& Error) {
    throw TCsvError(FLine + FScanLines, Error.what());
  }
  FEnd += Count;
  FAtEnd = Count == 0;
  return Count > 0;
}

// Bounds the memory a record may take, whatever the file holds.
void TCsvReader::CheckRecordSize(std::size_t Size) const {
  if (Size > MaxRecordSize)
    throw TCsvError(FLine, MessageText(TMessage::RecordTooLong));
}

// Counts the candidates outside quotes on the first line that is not empty, reading no further.
void TCsvReader::DetectSeparator() {
  constexpr char Candidates[] = {',', ';', '\t'};
  std::size_t Counts[std::size(Candidates)] = {};
  bool Quoted = false, Begun = false;
  for (std::size_t I = 0;; ++I) {
    if (FBegin + I == FEnd) {
      CheckRecordSize(I);
      if (FAtEnd || !Refill())
        break;
    }
    const char Byte = FBuffer[FBegin + I];
    if (!Quoted && (Byte == '\n' || Byte == '\r')) {
      if (Begun)
        break;
      continue;
    }
    Begun = true;
    if (Byte == '"')
      Quoted = !Quoted;
    for (std::size_t C = 0; C < std::size(Candidates); ++C)
      Counts[C] += !Quoted && Byte == Candidates[C];
  }
  std::size_t Best = 0;
  for (std::size_t C = 1; C < std::size(Candidates); ++C)
    if (Counts[C] > Counts[Best])
      Best = C;
  FSeparator = Candidates[Best];
}

// The record at FBegin: its text ends at Stop, the next one begins at Next. It ends at the first
// line end outside quotes, or at the end of the input. The quoting is checked on the way, so that
// splitting has nothing left to refuse.
bool TCsvReader::FindRecordEnd(std::size_t& Stop, std::size_t& Next) {
  const char Separator = FSeparator;
  for (;;) {
    const char* Data = FBuffer.data();
    std::size_t I = FBegin + FScanned;
    for (; I < FEnd; ++I) {
      // Outside quotes, eight bytes at a time while they hold no quote and no line end: then
      // only the last of them decides whether a field starts next.
      if (FScan == TScan::FieldStart || FScan == TScan::Unquoted)
        while (I + 8 <= FEnd && !HasQuoteOrLineEnd(Data + I)) {
          FScan = Data[I + 7] == Separator ? TScan::FieldStart : TScan::Unquoted;
          I += 8;
        }
      if (I == FEnd)
        break;
      const char Byte = Data[I];
      switch (FScan) {
      case TScan::FieldStart:
      case TScan::Unquoted:
        if (Byte == '"') {
          if (FScan == TScan::Unquoted)
            throw TCsvError(FLine + FScanLines, MessageText(TMessage::QuoteInField));
          FScan = TScan::Quoted;
        } else if (Byte == '\n') {
          Stop = I;
          Next = I + 1;
          FLineEnd = "\n";
          return true;
        } else if (Byte == '\r')
          FScan = TScan::Cr;
        else
          FScan = Byte == Separator ? TScan::FieldStart : TScan::Unquoted;
        break;
      case TScan::CrInQuoted: // an LF after it is the same line break
        FScan = TScan::Quoted;
        if (Byte == '\n')
          break;
        [[fallthrough]];
      case TScan::Quoted:
        if (Byte == '"')
          FScan = TScan::QuoteInQuoted;
        else if (Byte == '\n')
          ++FScanLines;
        else if (Byte == '\r') {
          ++FScanLines;
          FScan = TScan::CrInQuoted;
        }
        break;
      case TScan::QuoteInQuoted: // a doubled quote, or the closing one
        if (Byte == '"')
          FScan = TScan::Quoted;
        else if (Byte == Separator)
          FScan = TScan::FieldStart;
        else if (Byte == '\r')
          FScan = TScan::Cr;
        else if (Byte == '\n') {
          Stop = I;
          Next = I + 1;
          FLineEnd = "\n";
          return true;
        } else
          throw TCsvError(FLine + FScanLines, MessageText(TMessage::AfterQuote));
        break;
      case TScan::Cr: // the line ended at the CR before; an LF here belongs to it
        Stop = I - 1;
        Next = Byte == '\n' ? I + 1 : I;
        FLineEnd = Byte == '\n' ? "\r\n" : "\r";
        return true;
      }
    }
    FScanned = I - FBegin;
    CheckRecordSize(FScanned);
    if (FAtEnd || !Refill()) {
      if (FBegin == FEnd)
        return false;
      if (FScan == TScan::Quoted || FScan == TScan::CrInQuoted)
        throw TCsvError(FLine, MessageText(TMessage::UnclosedQuote));
      const bool Cr = FScan == TScan::Cr;
      Stop = Cr ? FEnd - 1 : FEnd;
      Next = FEnd;
      FLineEnd = Cr ? "\r" : "";
      return true;
    }
  }
}

bool TCsvReader::Next(std::vector<std::string_view>& Fields) {
  if (FSeparator == 0)
    DetectSeparator();
  for (;;) {
    std::size_t Stop, Next;
    FScanned = 0;
    FScan = TScan::FieldStart;
    FScanLines = 0;
    if (!FindRecordEnd(Stop, Next))
      return false;
    CheckRecordSize(Stop - FBegin);
    FRecordLine = FLine;
    if (Stop == FBegin) {
      FBegin = Next;
      ++FLine;
      continue;
    }
    if (!IsUtf8({FBuffer.data() + FBegin, Stop - FBegin}))
      throw TCsvError(FLine, MessageText(TMessage::NotUtf8));
    Split(Stop, Fields);
    FRecord = {FBuffer.data() + FBegin, Stop - FBegin};
    FBegin = Next;
    FLine += 1 + FScanLines;
    return true;
  }
}

// Splits [FBegin, End), checked already, into fields. A quoted field is unquoted into FUnquoted
// ("" becomes "), which is never longer than the record, so the views into it stay put; the
// record itself is left as read.
void TCsvReader::Split(std::size_t End, std::vector<std::string_view>& Fields) {
  Fields.clear();
  FUnquoted.clear();
  FUnquoted.reserve(End - FBegin);
  const char* Data = FBuffer.data();
  const char Separator = FSeparator;
  std::size_t Pos = FBegin;
  for (;;) {
    std::size_t Stop;
    if (Pos < End && Data[Pos] == '"') {
      const std::size_t First = FUnquoted.size();
      std::size_t Read = Pos + 1;
      while (Read < End) {
        const char Byte = Data[Read++];
        if (Byte == '"') {
          if (Read == End || Data[Read] != '"')
            break;
          ++Read;
        }
        FUnquoted.push_back(Byte);
      }
      Fields.emplace_back(FUnquoted.data() + First, FUnquoted.size() - First);
      Stop = Read;
    } else {
      // Fields are short: a plain loop beats a call to memchr for each.
      Stop = Pos;
      while (Stop < End && Data[Stop] != Separator)
        ++Stop;
      Fields.emplace_back(Data + Pos, Stop - Pos);
    }
    if (Stop >= End)
      return;
    Pos = Stop + 1;
  }
}

void AppendCsvField(TOutput& Out, std::string_view Text, char Separator) {
  bool Plain = true;
  for (const char Byte : Text)
    Plain &= Byte != Separator && Byte != '"' && Byte != '\r' && Byte != '\n';
  if (Plain) {
    Out.Append(Text);
    return;
  }
  Out.Append('"');
  for (const char Byte : Text) {
    if (Byte == '"')
      Out.Append('"');
    Out.Append(Byte);
  }
  Out.Append('"');
}
