#include "dps/Csv.h"

#include "dps/Text.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* AfterQuote = "za uzavíracími uvozovkami smí být jen čárka nebo konec řádku";

// Whether the eight bytes at Data hold a '"' or an LF (the classic zero-byte test on each).
bool HasQuoteOrLf(const char* Data) {
  std::uint64_t Word;
  std::memcpy(&Word, Data, 8);
  constexpr std::uint64_t Ones = 0x0101010101010101u, Highs = 0x8080808080808080u;
  const std::uint64_t Quotes = Word ^ (Ones * '"'), Lfs = Word ^ (Ones * '\n');
  return (((Quotes - Ones) & ~Quotes) | ((Lfs - Ones) & ~Lfs)) & Highs;
}

} // namespace

TCsvReader::TCsvReader(TByteSource& Source) : FSource(Source), FBuffer(64 * 1024) {}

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
    throw TCsvError(FLine, Error.what());
  }
  FEnd += Count;
  if (!FStarted && FEnd >= 3) {
    FStarted = true;
    if (std::memcmp(FBuffer.data(), "\xEF\xBB\xBF", 3) == 0)
      FBegin = 3;
  }
  if (Count == 0)
    FAtEnd = FStarted = true;
  return Count > 0;
}

// Bounds the memory a record may take, whatever the file holds.
void TCsvReader::CheckRecordSize(std::size_t Size) const {
  if (Size > MaxRecordSize)
    throw TCsvError(FLine, "záznam je delší než 1 MiB");
}

// The end of the record at FBegin: the first LF outside quotes, or the end of the input. The
// quoting is checked on the way, so that splitting has nothing left to refuse.
bool TCsvReader::FindRecordEnd(std::size_t& End) {
  for (;;) {
    const char* Data = FBuffer.data();
    std::size_t I = FBegin + FScanned;
    for (; I < FEnd; ++I) {
      // Outside quotes, eight bytes at a time while they hold no quote and no LF: then only the
      // last of them decides whether a field starts next.
      if (FScan == TScan::FieldStart || FScan == TScan::Unquoted)
        while (I + 8 <= FEnd && !HasQuoteOrLf(Data + I)) {
          FScan = Data[I + 7] == ',' ? TScan::FieldStart : TScan::Unquoted;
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
            throw TCsvError(FLine + FScanLines, "uvozovky uvnitř pole, které v nich není");
          FScan = TScan::Quoted;
        } else if (Byte == '\n') {
          End = I;
          return true;
        } else
          FScan = Byte == ',' ? TScan::FieldStart : TScan::Unquoted;
        break;
      case TScan::Quoted:
        if (Byte == '"')
          FScan = TScan::QuoteInQuoted;
        else if (Byte == '\n')
          ++FScanLines;
        break;
      case TScan::QuoteInQuoted: // a doubled quote, or the closing one
        if (Byte == '"')
          FScan = TScan::Quoted;
        else if (Byte == ',')
          FScan = TScan::FieldStart;
        else if (Byte == '\r')
          FScan = TScan::CrAfterQuote;
        else if (Byte == '\n') {
          End = I;
          return true;
        } else
          throw TCsvError(FLine + FScanLines, AfterQuote);
        break;
      case TScan::CrAfterQuote:
        if (Byte != '\n')
          throw TCsvError(FLine + FScanLines, AfterQuote);
        End = I;
        return true;
      }
    }
    FScanned = I - FBegin;
    CheckRecordSize(FScanned);
    if (FAtEnd || !Refill()) {
      if (FBegin == FEnd)
        return false;
      if (FScan == TScan::Quoted)
        throw TCsvError(FLine, "uvozovky nejsou uzavřeny");
      End = FEnd;
      return true;
    }
  }
}

bool TCsvReader::Next(std::vector<std::string_view>& Fields) {
  for (;;) {
    while (!FStarted) // the first three bytes decide about a byte order mark
      Refill();
    std::size_t End;
    FScanned = 0;
    FScan = TScan::FieldStart;
    FScanLines = 0;
    if (!FindRecordEnd(End))
      return false;
    CheckRecordSize(End - FBegin);
    const std::size_t Next = End < FEnd ? End + 1 : End;
    FCrLf = End > FBegin && FBuffer[End - 1] == '\r';
    const std::size_t Stop = FCrLf ? End - 1 : End;
    FRecordLine = FLine;
    if (Stop == FBegin) {
      FBegin = Next;
      ++FLine;
      continue;
    }
    if (!IsUtf8({FBuffer.data() + FBegin, Stop - FBegin}))
      throw TCsvError(FLine, "text není v kódování UTF-8");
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
      while (Stop < End && Data[Stop] != ',')
        ++Stop;
      Fields.emplace_back(Data + Pos, Stop - Pos);
    }
    if (Stop >= End)
      return;
    Pos = Stop + 1;
  }
}

void AppendCsvField(TOutput& Out, std::string_view Text) {
  bool Plain = true;
  for (const char Byte : Text)
    Plain &= Byte != ',' && Byte != '"' && Byte != '\r' && Byte != '\n';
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
