// The batch form on any bytes, in any of its forms (the first byte picks the separator, the
// decimal mark, the encoding and JSON Lines). Besides no crash and no sanitizer report, it must
// hold that:
// - the counts add up: no more verdicts than rows, and a record or a line written for each row;
// - what is written reads back in the file's form (where the encoding is known: given, or the
//   input is all UTF-8), every record with the header's fields and four more, each beginning
//   with the fields of the input record it answers, in order; JSON Lines are UTF-8;
// - a run that stops on bad input stops there: the records written are those read before it.

#include "dps/Batch.h"
#include "dps/Csv.h"
#include "dps/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class TTextSink final : public TByteSink {
public:
  void Write(std::string_view Bytes) override { Text.append(Bytes); }
  std::string Text;
};

[[noreturn]] void Broken(const char* What) {
  std::fprintf(stderr, "invariant broken: %s\n", What);
  std::abort();
}

#define CHECK(Condition)                                                                           \
  do {                                                                                             \
    if (!(Condition))                                                                              \
      Broken(#Condition);                                                                          \
  } while (false)

using TRecords = std::vector<std::vector<std::string>>;

// The records of Text in a given encoding, up to its end or its first fault.
TRecords ReadAll(const std::string& Text, char Separator, TEncoding Encoding, bool& Whole) {
  TTextSource Source(Text, 97);
  TFileEncoding FileEncoding{Encoding, false};
  TDecodingSource Decoded(Source, FileEncoding);
  TCsvReader Reader(Decoded, Separator);
  std::vector<std::string_view> Fields;
  TRecords Records;
  Whole = true;
  try {
    while (Reader.Next(Fields))
      Records.emplace_back(Fields.begin(), Fields.end());
  } catch (const std::runtime_error&) {
    Whole = false;
  }
  return Records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0)
    return 0;
  const unsigned Choice = Data[0];
  const std::string Input(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  constexpr char Separators[] = {0, ',', ';', '\t'}, Marks[] = {0, '.', ',', 0};
  constexpr TEncoding Encodings[] = {TEncoding::Unknown, TEncoding::Utf8, TEncoding::Windows1250,
                                     TEncoding::Unknown};
  TBatchOptions Options;
  Options.Format = {Separators[Choice & 3], Marks[Choice >> 2 & 3], Encodings[Choice >> 4 & 3]};
  Options.Json = (Choice & 0x40) != 0;

  TTextSource Source(Input, 61);
  TTextSink Sink;
  TBatchCounts Counts;
  bool Stopped = false;
  try {
    EvaluateCsv(Source, Sink, Options, Counts);
  } catch (const TCsvError& Error) {
    CHECK(Error.Line() >= 1);
    Stopped = true;
  }
  CHECK(Counts.Passed >= 0 && Counts.Failed >= 0 && Counts.Passed + Counts.Failed <= Counts.Rows);

  if (Options.Json) {
    CHECK(IsUtf8(Sink.Text));
    CHECK(std::count(Sink.Text.begin(), Sink.Text.end(), '\n') == Counts.Rows);
    return 0;
  }
  TEncoding Encoding = Options.Format.Encoding;
  if (Encoding == TEncoding::Unknown) {
    if (!IsUtf8(Input))
      return 0;
    Encoding = TEncoding::Utf8;
  }
  bool InputWhole = false, OutputWhole = false;
  const TRecords In = ReadAll(Input, Options.Format.Separator, Encoding, InputWhole);
  const TRecords Written = ReadAll(Sink.Text, Options.Format.Separator, Encoding, OutputWhole);
  CHECK(OutputWhole);
  if (Written.empty()) { // no header, or one lacking a column or naming one twice
    CHECK(Stopped && Counts.Rows == 0);
    return 0;
  }
  CHECK(static_cast<long>(Written.size()) == Counts.Rows + 1);
  const std::size_t Width = In[0].size();
  CHECK(Written.size() <= In.size());
  CHECK(Stopped || (InputWhole && Written.size() == In.size()));
  for (std::size_t Row = 0; Row < Written.size(); ++Row) {
    CHECK(Written[Row].size() == Width + 4);
    CHECK(std::equal(In[Row].begin(), In[Row].end(), Written[Row].begin()));
  }
  return 0;
}
