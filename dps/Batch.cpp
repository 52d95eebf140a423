#include "dps/Batch.h"

#include "dps/Csv.h"
#include "dps/Messages.h"
#include "dps/Text.h"
#include "dps/ThicknessCheck.h"

#include <array>

namespace {

struct TColumn {
  std::string_view Name;  // also its name in hlaseni and in JSON
  std::string_view Label; // the window's label of its field
  bool Number;            // required, and written with the file's decimal mark
  std::string TThicknessTexts::*Text;
  std::string_view TGivenTexts::*Given;
};

constexpr std::array<TColumn, 5> Columns{{
    {"dps", "DPS", false, &TThicknessTexts::Board, &TGivenTexts::Board},
    {"tl_cu", "tl. Cu", true, &TThicknessTexts::Nominal, &TGivenTexts::Nominal},
    {"delka", "Délka", true, &TThicknessTexts::Length, &TGivenTexts::Length},
    {"sirka", "Šířka", true, &TThicknessTexts::Width, &TGivenTexts::Width},
    {"napeti", "Napětí", true, &TThicknessTexts::Voltage, &TGivenTexts::Voltage},
}};

// The row loop appends its values in this same order, so the two have to change together.
constexpr std::string_view AddedColumns[] = {"tl_cu_pouzita", "vysledek", "verdikt", "hlaseni"};

using TPositions = std::array<int, Columns.size()>;

// Where each of the five texts is in a row, or -1 when the header lacks it.
TPositions FindColumns(const std::vector<std::string_view>& Header, long Line) {
  TPositions Positions;
  Positions.fill(-1);
  for (std::size_t Field = 0; Field < Header.size(); ++Field) {
    const std::string Name = FoldCase(TrimBlanks(Header[Field]));
    for (std::size_t Column = 0; Column < Columns.size(); ++Column)
      if (Name == Columns[Column].Name || Name == FoldCase(Columns[Column].Label)) {
        if (Positions[Column] >= 0)
          throw TCsvError(Line, MessageText(TMessage::TwiceInHeader, {Columns[Column].Name}));
        Positions[Column] = static_cast<int>(Field);
      }
  }
  std::vector<std::string_view> Missing;
  for (std::size_t Column = 0; Column < Columns.size(); ++Column)
    if (Columns[Column].Number && Positions[Column] < 0)
      Missing.push_back(Columns[Column].Name);
  if (!Missing.empty())
    throw TCsvError(Line, MissingColumnsMessage(Missing, Header));
  return Positions;
}

// The row's field of a column, empty when the header lacks it.
std::string_view Given(const std::vector<std::string_view>& Fields, const TPositions& Positions,
                       std::size_t Column) {
  return Positions[Column] >= 0 ? Fields[static_cast<std::size_t>(Positions[Column])]
                                : std::string_view();
}

// Between the decimal-comma form and the window's: a comma for each period and back.
void SwapDecimalMark(std::string& Text) {
  // Applying it twice restores the text: "1.234,5" becomes "1,234.5" and then "1.234,5" again.
  for (char& Byte : Text)
    Byte = Byte == ',' ? '.' : Byte == '.' ? ',' : Byte;
}

void JoinMessage(std::string& Messages, std::string_view Message) {
  if (!Messages.empty())
    Messages += " | ";
  Messages += Message;
}

} // namespace

void EvaluateCsv(TByteSource& Source, TByteSink& Sink, const TBatchOptions& Options,
                 TBatchCounts& Counts) {
  TFileEncoding Encoding{Options.Format.Encoding, false};
  TDecodingSource Decoded(Source, Encoding);
  TCsvReader Reader(Decoded, Options.Format.Separator);
  std::vector<std::string_view> Fields;
  if (!Reader.Next(Fields))
    throw TCsvError(1, MessageText(TMessage::NoHeader));
  const TPositions Positions = FindColumns(Fields, Reader.Line());
  const char Separator = Reader.Separator();
  const bool Comma =
      Options.Format.DecimalMark ? Options.Format.DecimalMark == ',' : Separator == ';';
  const std::size_t FieldCount = Fields.size();
  const std::string LineEnd(Reader.LineEnd().empty() ? "\n" : Reader.LineEnd());

  TEncodingSink Encoded(Sink, Decoded);
  TOutput Out(Options.Json ? Sink : Encoded);
  try {
    if (!Options.Json) {
      Out.Append(Reader.Record());
      for (const std::string_view Name : AddedColumns) {
        Out.Append(Separator);
        Out.Append(Name);
      }
      Out.Append(LineEnd);
    }

    TThicknessTexts Texts;
    TThicknessCheck Check;
    std::string Result, Messages;
    while (Reader.Next(Fields)) {
      if (Fields.size() != FieldCount)
        throw TCsvError(Reader.Line(), FieldCountMessage(Fields.size(), FieldCount));
      for (std::size_t Column = 0; Column < Columns.size(); ++Column) {
        std::string& Text = Texts.*Columns[Column].Text;
        if (Positions[Column] >= 0)
          Text.assign(Fields[static_cast<std::size_t>(Positions[Column])]);
        else
          Text.clear();
        if (Comma && Columns[Column].Number)
          SwapDecimalMark(Text);
      }
      CheckThickness(Texts, Check);
      ++Counts.Rows;
      const auto Verdict = Check.Verdict();
      if (Verdict)
        ++(*Verdict == TVerdict::Pass ? Counts.Passed : Counts.Failed);
      if (Comma)
        SwapDecimalMark(Check.NominalUsed);

      if (Options.Json) {
        TGivenTexts FileTexts;
        for (std::size_t Column = 0; Column < Columns.size(); ++Column)
          FileTexts.*Columns[Column].Given = Given(Fields, Positions, Column);
        Out.Append(ThicknessJson(FileTexts, Check));
        Out.Append('\n');
        continue;
      }
      // The input columns as they were read, then the added ones.
      Out.Append(Reader.Record());
      Out.Append(Separator);
      AppendCsvField(Out, Check.NominalUsed, Separator);
      Out.Append(Separator);
      if (Comma) {
        Result.assign(Check.ResultText());
        SwapDecimalMark(Result);
        AppendCsvField(Out, Result, Separator);
      } else
        Out.Append(Check.ResultText()); // digits, a period, a sign, an exponent: never quoted
      Out.Append(Separator);
      if (Verdict)
        Out.Append(VerdictText(*Verdict));
      Out.Append(Separator);
      Messages.clear();
      for (std::size_t I = 0; I < Check.Warnings.size(); ++I)
        JoinMessage(Messages, Check.NamedWarning(I));
      if (Check.Fault)
        JoinMessage(Messages, *Check.Fault);
      AppendCsvField(Out, Messages, Separator);
      Out.Append(LineEnd);
    }
  } catch (const TCsvError&) {
    Out.Flush();
    throw;
  }
  Out.Flush();
}
