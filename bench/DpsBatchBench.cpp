#include "dps/Batch.h"
#include "dps/ThicknessCheck.h"
#include "dps/Windows1250.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Ordinary measurement rows: a coupon name, a nominal, and varied length, width and drop.
constexpr int RowCount = 100000;

TThicknessTexts RowTexts(int Row) {
  return {std::string("K").append(std::to_string(Row % 997)), "35", std::to_string(50 + Row % 150),
          std::to_string(2 + Row % 40) + ".5", std::to_string(20 + Row % 300) + ".1"};
}

// The forms of a file: as a test bench writes it; as a Czech spreadsheet saves it in UTF-8 (";",
// decimal comma, the window's labels, a note on each row); the same in Windows-1250.
enum TForm { Plain, Spreadsheet, SpreadsheetWindows1250 };

std::string RowsCsv(TForm Form) {
  if (Form == Plain) {
    std::string Csv = "dps,tl_cu,delka,sirka,napeti\n";
    for (int Row = 0; Row < RowCount; ++Row) {
      const TThicknessTexts T = RowTexts(Row);
      Csv += T.Board + ',' + T.Nominal + ',' + T.Length + ',' + T.Width + ',' + T.Voltage + '\n';
    }
    return Csv;
  }
  std::string Csv = "DPS;tl. Cu;Délka;Šířka;Napětí;Poznámka\r\n";
  for (int Row = 0; Row < RowCount; ++Row) {
    TThicknessTexts T = RowTexts(Row);
    T.Width.replace(T.Width.find('.'), 1, ",");
    T.Voltage.replace(T.Voltage.find('.'), 1, ",");
    Csv += T.Board + ';' + T.Nominal + ';' + T.Length + ';' + T.Width + ';' + T.Voltage +
           ";měřeno\r\n";
  }
  if (Form == Spreadsheet)
    return Csv;
  std::string Bytes;
  Utf8ToWindows1250(Csv, Bytes);
  return Bytes;
}

class TNullSink final : public TByteSink {
public:
  void Write(std::string_view Bytes) override { benchmark::DoNotOptimize(Bytes.data()); }
};

// The evaluation alone, as the batch calls it for each row.
void BM_CheckThicknessRow(benchmark::State& State) {
  std::vector<TThicknessTexts> Rows;
  for (int Row = 0; Row < 1024; ++Row)
    Rows.push_back(RowTexts(Row));
  TThicknessCheck Check;
  std::size_t I = 0;
  for (auto _ : State) {
    CheckThickness(Rows[I++ % Rows.size()], Check);
    benchmark::DoNotOptimize(Check.Result);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_CheckThicknessRow);

// The whole batch pipeline in memory: decoding, reading, splitting, evaluating, writing CSV in
// the file's form.
void BM_CsvBatch(benchmark::State& State) {
  const std::string Csv = RowsCsv(static_cast<TForm>(State.range(0)));
  TNullSink Sink;
  for (auto _ : State) {
    TTextSource Source(Csv);
    TBatchCounts Counts;
    EvaluateCsv(Source, Sink, {}, Counts);
  }
  State.SetItemsProcessed(State.iterations() * RowCount);
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Csv.size()));
}
BENCHMARK(BM_CsvBatch)
    ->ArgName("form")
    ->Arg(Plain)
    ->Arg(Spreadsheet)
    ->Arg(SpreadsheetWindows1250)
    ->Unit(benchmark::kMillisecond);

} // namespace
