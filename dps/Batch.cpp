#include "dps/Batch.h"

#include "dps/Csv.h"
#include "dps/ThicknessCheck.h"

#include <array>

namespace {

struct TColumn {
  std::string_view Name;
  std::string TThicknessTexts::*Text;
};

constexpr std::array<TColumn, 5> Columns{{
    {"dps", &TThicknessTexts::Board},
    {"tl_cu", &TThicknessTexts::Nominal},
    {"delka", &TThicknessTexts::Length},
    {"sirka", &TThicknessTexts::Width},
    {"napeti", &TThicknessTexts::Voltage},
}};

constexpr std::string_view AddedColumns = "tl_cu_pouzita,vysledek,verdikt,hlaseni";

void JoinMessage(std::string& Messages, std::string_view Message) {
  if (!Messages.empty())
    Messages += " | ";
  Messages += Message;
}

} // namespace

void EvaluateCsv(TByteSource& Source, TOutput& Out) {
  TCsvReader Reader(Source);
  std::vector<std::string_view> Fields;
  if (!Reader.Next(Fields))
    throw TCsvError(1, "chybí záhlaví se jmény sloupců");

  // Where each of the five texts is in a row, or -1 when the header lacks it.
  std::array<int, Columns.size()> Positions;
  Positions.fill(-1);
  for (std::size_t Field = 0; Field < Fields.size(); ++Field)
    for (std::size_t Column = 0; Column < Columns.size(); ++Column)
      if (Fields[Field] == Columns[Column].Name) {
        if (Positions[Column] >= 0)
          throw TCsvError(Reader.Line(),
                          "sloupec " + std::string(Columns[Column].Name) + " je v záhlaví dvakrát");
        Positions[Column] = static_cast<int>(Field);
      }
  const std::size_t FieldCount = Fields.size();
  const std::string_view LineEnd = Reader.EndedWithCrLf() ? "\r\n" : "\n";

  Out.Append(Reader.Record());
  Out.Append(',');
  Out.Append(AddedColumns);
  Out.Append(LineEnd);

  TThicknessTexts Texts;
  TThicknessCheck Check;
  std::string Messages;
  while (Reader.Next(Fields)) {
    if (Fields.size() != FieldCount)
      throw TCsvError(Reader.Line(), "počet polí je " + std::to_string(Fields.size()) +
                                         ", v záhlaví " + std::to_string(FieldCount));
    for (std::size_t Column = 0; Column < Columns.size(); ++Column) {
      std::string& Text = Texts.*Columns[Column].Text;
      if (Positions[Column] >= 0)
        Text.assign(Fields[static_cast<std::size_t>(Positions[Column])]);
      else
        Text.clear();
    }
    CheckThickness(Texts, Check);

    // The input columns as they were read, then the added ones.
    Out.Append(Reader.Record());
    Out.Append(',');
    AppendCsvField(Out, Check.NominalUsed);
    Out.Append(',');
    if (Check.Result) {
      Out.Append(Check.ResultText()); // digits, a period, a sign, an exponent: never quoted
      Out.Append(',');
      Out.Append(VerdictText(Check.Result->Verdict));
    } else
      Out.Append(',');
    Out.Append(',');
    Messages.clear();
    for (const std::string& Warning : Check.Warnings)
      JoinMessage(Messages, Warning);
    if (Check.Fault)
      JoinMessage(Messages, *Check.Fault);
    AppendCsvField(Out, Messages);
    Out.Append(LineEnd);
  }
}
