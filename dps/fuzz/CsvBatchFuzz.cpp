// The batch form on any bytes. Besides no crash and no sanitizer report, it must hold that:
// - what is written is CSV that reads back, every record with the header's fields and four more;
// - each written record begins with the fields of the input record it answers, in order;
// - a run that stops on bad input stops there: the records written are those read before it.

#include "dps/Batch.h"
#include "dps/Csv.h"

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

// The records of Text up to its end or its first fault.
TRecords ReadAll(const std::string& Text, bool& Whole) {
  TTextSource Source(Text, 97);
  TCsvReader Reader(Source);
  std::vector<std::string_view> Fields;
  TRecords Records;
  Whole = true;
  try {
    while (Reader.Next(Fields))
      Records.emplace_back(Fields.begin(), Fields.end());
  } catch (const TCsvError&) {
    Whole = false;
  }
  return Records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Input(reinterpret_cast<const char*>(Data), Size);
  TTextSource Source(Input, 61);
  TTextSink Sink;
  TOutput Out(Sink);
  bool Stopped = false;
  try {
    EvaluateCsv(Source, Out);
  } catch (const TCsvError& Error) {
    CHECK(Error.Line() >= 1);
    Stopped = true;
  }
  Out.Flush();

  bool InputWhole = false, OutputWhole = false;
  TRecords In = ReadAll(Input, InputWhole);
  const TRecords Written = ReadAll(Sink.Text, OutputWhole);
  CHECK(OutputWhole);
  if (Written.empty()) { // no header, or a header naming a column twice
    CHECK(Stopped);
    return 0;
  }
  // A header beginning with U+FEFF (after empty lines) starts the output, where reading takes
  // it for a byte order mark.
  if (Sink.Text.starts_with("\xEF\xBB\xBF"))
    In[0][0].erase(0, 3);
  const std::size_t Width = In[0].size();
  CHECK(Written.size() <= In.size());
  CHECK(Stopped || (InputWhole && Written.size() == In.size()));
  for (std::size_t Row = 0; Row < Written.size(); ++Row) {
    CHECK(Written[Row].size() == Width + 4);
    CHECK(std::equal(In[Row].begin(), In[Row].end(), Written[Row].begin()));
  }
  return 0;
}
