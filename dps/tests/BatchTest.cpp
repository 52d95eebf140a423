/*
 * Tests the batch evaluation from CSV bytes to the written bytes, the row counts and the reported
 * error. RunBatch feeds the input to EvaluateCsv in pieces of a chosen size and gathers everything
 * a test compares. The table tests spell out whole outputs, for good input and for input that
 * stops the run. JsonLines and SpreadsheetFiles instead compute what they expect from the single
 * evaluation, so they check that a batch row agrees with it. Most inputs are run with several
 * piece sizes, because the result must not depend on where a read happens to end.
 */
#include "dps/Batch.h"

#include "dps/Csv.h"
#include "dps/ThicknessCheck.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class TTextSink final : public TByteSink {
public:
  void Write(std::string_view Bytes) override { Text.append(Bytes); }
  std::string Text;
};

// What one run left behind. Output and Counts are filled for a stopped run too, so a test can
// check the rows finished before the error. ErrorLine can use 0 for no error because lines are
// counted from 1.
struct TRun {
  std::string Output;
  long ErrorLine = 0; // 0: no error
  std::string Error;
  TBatchCounts Counts;
};

// Only TCsvError is caught; another exception leaves the function and fails the test. The sink and
// Result.Counts live outside the try block, so what was written and counted before the throw is
// kept.
TRun RunBatch(const std::string& Input, std::size_t Piece, const TBatchOptions& Options = {}) {
  TTextSource Source(Input, Piece);
  TTextSink Sink;
  TRun Result;
  try {
    EvaluateCsv(Source, Sink, Options, Result.Counts);
  } catch (const TCsvError& Error) {
    Result.ErrorLine = Error.Line();
    Result.Error = Error.what();
  }
  Result.Output = Sink.Text;
  return Result;
}

// One byte at a time splits each CRLF, doubled quote and multi-byte character between two reads; 7
// puts the cuts at other places; 1 << 20 takes each input that uses this list in a single read.
constexpr std::size_t Pieces[] = {1, 7, 1 << 20};
// Begins with a comma and so fits only comma-separated output; the cases with ';' or a tab write
// the four names out.
const std::string Added = ",tl_cu_pouzita,vysledek,verdikt,hlaseni";
const std::string NotANumber = "Vstupní parametr není číslo";

TEST(Batch, Rows) {
  struct TCase {
    const char* What;
    std::string Input, Output;
    // A row without a verdict counts in the first number only: the case with a fault in the middle
    // has four rows, two of them passed and none failed, hence {4, 2, 0}.
    TBatchCounts Counts; // rows, passed, failed
    // Left at its default, the form has to be found from the input; a case that sets a separator
    // or a decimal mark overrides what would be found.
    TCsvFormat Format = {};
  };
  // Each Output is the complete file. In the first case board 4127v3 turns the nominal 35 into 70,
  // so the same result 42.05 passes in one row and fails in the next. Where ';' is found, the
  // decimal mark is a comma: 49,1 gives 42,05, while 49.1 is not a number, counts as 0 and ends in
  // a division by zero. Empty lines make no row, and a last row without a line end gets the one
  // the file uses.
  const TCase Cases[] = {
      {"the usual order",
       "dps,tl_cu,delka,sirka,napeti\n,35,100,1,49.1\n4127v3,35,100,1,49.1\n",
       "dps,tl_cu,delka,sirka,napeti" + Added +
           "\n,35,100,1,49.1,35,42.05,Vyhovuje,\n4127v3,35,100,1,49.1,70,42.05,Nevyhovuje,\n",
       {2, 1, 1}},
      {"another order, columns passed through, no dps",
       "napeti,kupon,delka,sirka,tl_cu,pozn\n49.1,K7,100,1,35,ok\n",
       "napeti,kupon,delka,sirka,tl_cu,pozn" + Added + "\n49.1,K7,100,1,35,ok,35,42.05,Vyhovuje,\n",
       {1, 1, 0}},
      {"a known board's nominal is no warning",
       "dps,tl_cu,delka,sirka,napeti\n4129v1,,100,1,49.1\n",
       "dps,tl_cu,delka,sirka,napeti" + Added + "\n4129v1,,100,1,49.1,70,42.05,Nevyhovuje,\n",
       {1, 0, 1}},
      {"a warning withholds the verdict, the result stays",
       "pozn,\"delka\",sirka,napeti,tl_cu\n\"a, \"\"b\"\"\nc\",\"100\",1,49.1,\"\"\n",
       "pozn,\"delka\",sirka,napeti,tl_cu" + Added +
           "\n\"a, \"\"b\"\"\nc\",\"100\",1,49.1,\"\",,42.05,,tl_cu: " + NotANumber + "\n",
       {1, 0, 0}},
      {"a decimal comma in a comma file is not a number",
       "tl_cu,delka,sirka,napeti\n\"3,5\",1,1,1\n",
       "tl_cu,delka,sirka,napeti" + Added + "\n\"3,5\",1,1,1,\"3,5\",20.65,,tl_cu: " + NotANumber +
           "\n",
       {1, 0, 0}},
      {"a fault in the middle goes on",
       "delka,sirka,napeti,tl_cu\n100,1,49.1,35\n100,,49.1,35\n,,,35\n1,1,1,10\n",
       "delka,sirka,napeti,tl_cu" + Added +
           "\n100,1,49.1,35,35,42.05,Vyhovuje,\n100,,49.1,35,35,,,sirka: " + NotANumber +
           " | Floating point division by zero\n,,,35,35,,,delka: " + NotANumber +
           " | sirka: " + NotANumber + " | napeti: " + NotANumber +
           " | Invalid floating point operation\n1,1,1,10,10,20.65,Vyhovuje,\n",
       {4, 2, 0}},
      {"CRLF line ends, kept",
       "delka,sirka,napeti,tl_cu\r\n100,1,49.1,35\r\n1,1,1,10",
       "delka,sirka,napeti,tl_cu" + Added +
           "\r\n100,1,49.1,35,35,42.05,Vyhovuje,\r\n1,1,1,10,10,20.65,Vyhovuje,\r\n",
       {2, 2, 0}},
      {"CR-only line ends, kept; a quoted CR stays in its field",
       "pozn,delka,sirka,napeti,tl_cu\r\"a\rb\",100,1,49.1,35\r\r1,1,1,1,10\r",
       "pozn,delka,sirka,napeti,tl_cu" + Added +
           "\r\"a\rb\",100,1,49.1,35,35,42.05,Vyhovuje,\r1,1,1,1,10,10,20.65,Vyhovuje,\r",
       {2, 2, 0}},
      {"byte order mark and empty lines, the mark kept",
       "\xEF\xBB\xBF\ndelka,sirka,napeti,tl_cu\n\n1,1,1,10\n\n",
       "\xEF\xBB\xBF"
       "delka,sirka,napeti,tl_cu" +
           Added + "\n1,1,1,10,10,20.65,Vyhovuje,\n",
       {1, 1, 0}},
      {"exponent result trimmed",
       "delka,sirka,napeti,tl_cu\n1e36,1,1,1\n",
       "delka,sirka,napeti,tl_cu" + Added + "\n1e36,1,1,1,1,2.1E+0037,Vyhovuje,\n",
       {1, 1, 0}},
      {"header only",
       "tl_cu,delka,sirka,napeti\n",
       "tl_cu,delka,sirka,napeti" + Added + "\n",
       {0, 0, 0}},
      {"';' found, a decimal comma in and out",
       "tl_cu;delka;sirka;napeti;pozn\n35,5;100;1;49,1;a,b\n35;100;1;49.1;\n",
       "tl_cu;delka;sirka;napeti;pozn;tl_cu_pouzita;vysledek;verdikt;hlaseni\n"
       "35,5;100;1;49,1;a,b;35,5;42,05;Vyhovuje;\n35;100;1;49.1;;35;;;napeti: " +
           NotANumber + " | Floating point division by zero\n",
       {2, 1, 0}},
      {"a tab found, a decimal point",
       "tl_cu\tdelka\tsirka\tnapeti\n35\t100\t1\t49.1\n",
       "tl_cu\tdelka\tsirka\tnapeti\ttl_cu_pouzita\tvysledek\tverdikt\thlaseni\n"
       "35\t100\t1\t49.1\t35\t42.05\tVyhovuje\t\n",
       {1, 1, 0}},
      {"the most frequent separator; quoted ones do not count",
       "\"a;b;c\",tl_cu,delka,sirka,napeti\n1,35,100,1,49.1\n",
       "\"a;b;c\",tl_cu,delka,sirka,napeti" + Added + "\n1,35,100,1,49.1,35,42.05,Vyhovuje,\n",
       {1, 1, 0}},
      {"separator and decimal comma given: the comma numbers quoted",
       "tl_cu,delka,sirka,napeti\n35,100,1,\"49,1\"\n",
       "tl_cu,delka,sirka,napeti" + Added + "\n35,100,1,\"49,1\",35,\"42,05\",Vyhovuje,\n",
       {1, 1, 0},
       {',', ',', TEncoding::Unknown}},
      {"';' with a decimal point given",
       "tl_cu;delka;sirka;napeti\n35;100;1;49.1\n",
       "tl_cu;delka;sirka;napeti;tl_cu_pouzita;vysledek;verdikt;hlaseni\n"
       "35;100;1;49.1;35;42.05;Vyhovuje;\n",
       {1, 1, 0},
       {0, '.', TEncoding::Unknown}},
      {"a separator given outweighs the header's most frequent",
       "tl_cu,delka,sirka,napeti,a;b;c;d;e;f\n35,100,1,49.1,x\n",
       "tl_cu,delka,sirka,napeti,a;b;c;d;e;f" + Added + "\n35,100,1,49.1,x,35,42.05,Vyhovuje,\n",
       {1, 1, 0},
       {',', 0, TEncoding::Unknown}},
  };
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : Pieces) {
      // A floating point fault belongs to its row and goes to the hlaseni column, so even the
      // cases with one must finish with an empty Error.
      const TRun Result = RunBatch(Case.Input, Piece, {Case.Format, false});
      EXPECT_EQ(Result.Error, "") << Case.What;
      EXPECT_EQ(Result.Output, Case.Output) << Case.What << ", read " << Piece << " at a time";
      EXPECT_EQ(Result.Counts.Rows, Case.Counts.Rows) << Case.What;
      EXPECT_EQ(Result.Counts.Passed, Case.Counts.Passed) << Case.What;
      EXPECT_EQ(Result.Counts.Failed, Case.Counts.Failed) << Case.What;
    }
}

// --csv --json: one object of the single --json on each line, the texts as the file has them.
TEST(Batch, JsonLines) {
  // The header names differ from the plain ones in capitals, accents, a period and a space, and
  // must still be recognised. Neither the byte order mark nor the pozn column may appear in the
  // output, as Expected holds only what ThicknessJson writes.
  const std::string Input = "\xEF\xBB\xBF"
                            "DPS;tl. Cu;Délka;Šířka;Napětí;pozn\r\n4127v3;35;100;1;49,1;x\r\n"
                            "K2;;100;1;49,1;y\r\n";
  std::string Expected;
  for (const TThicknessTexts& Texts : {TThicknessTexts{"4127v3", "35", "100", "1", "49.1"},
                                       TThicknessTexts{"K2", "", "100", "1", "49.1"}}) {
    TThicknessCheck Check;
    CheckThickness(Texts, Check);
    // The evaluation needs 49.1 with a period, but the object must show the voltage as the file
    // has it, 49,1. Only the input text is changed back: vysledek keeps its period here, unlike in
    // CSV output.
    TThicknessTexts Written = Texts;
    Written.Voltage = "49,1";
    Expected += ThicknessJson(Written, Check) + "\n";
  }
  for (const std::size_t Piece : Pieces) {
    const TRun Result = RunBatch(Input, Piece, {{}, true});
    EXPECT_EQ(Result.Error, "");
    EXPECT_EQ(Result.Output, Expected);
    EXPECT_EQ(Result.Counts.Rows, 2);
    // The failed row is 4127v3, whose nominal 35 is replaced by 70.
    EXPECT_EQ(Result.Counts.Failed, 1);
  }
}

TEST(Batch, BrokenInputStopsWithItsLine) {
  const std::string Header = "delka,sirka,napeti,tl_cu\n";
  const std::string Row = "1,1,1,10\n";
  const std::string Done = "delka,sirka,napeti,tl_cu" + Added + "\n1,1,1,10,10,20.65,Vyhovuje,\n";
  struct TCase {
    std::string Input;
    long Line;
    std::string Error, Output; // the rows before the broken one
    // A case that gives an encoding has its bytes judged by that one alone: 0x81 is refused as
    // Windows-1250, and the surrogate ED A0 80 as UTF-8.
    TEncoding Encoding = TEncoding::Unknown;
  };
  // The messages in English, as the sources write them: no language is chosen here.
  const TCase Cases[] = {
      {Header + Row + "\"1,1,1,10\n1,1,1,10\n", 3, "the quotes are not closed", Done},
      {Header + Row + "1,1\"5,1,10\n", 3, "a quote inside a field that is not quoted", Done},
      {Header + Row + "1,1,1,10000000000000000\"\n", 3, "a quote inside a field that is not quoted",
       Done},
      {Header + Row + "\"1\"x,1,1,10\n", 3,
       "after the closing quote only a separator or the end of the line may follow", Done},
      {Header + Row + "1,1,1\n", 3, "3 fields, the header has 4", Done},
      // A quoted line break counts as a line, CRLF and CR alone as one.
      {"pozn," + Header + "\"a\nb\",1,1,1,10\n1,1,1,10\n", 4, "4 fields, the header has 5",
       "pozn,delka,sirka,napeti,tl_cu" + Added + "\n\"a\nb\",1,1,1,10,10,20.65,Vyhovuje,\n"},
      {Header + Row + "\"a\r\n\"\"\r\r\"x,1,1,10\n", 6,
       "after the closing quote only a separator or the end of the line may follow", Done},
      {Header + Row + "1,1,1,\xC3\n", 3,
       "the text is not in UTF-8 (another encoding: the option --kodovani)", Done, TEncoding::Utf8},
      {Header + Row + "1,1,1,\xED\xA0\x80\n", 3,
       "the text is not in UTF-8 (another encoding: the option --kodovani)", Done, TEncoding::Utf8},
      // Settled as UTF-8 by the 256 bytes from the first that is not ASCII.
      {"pozn," + Header + "é" + std::string(256, 'x') + ",1,1,1,10\n\xE9,1,1,1,10\n", 3,
       "the text is not in UTF-8 (another encoding: the option --kodovani)",
       "pozn,delka,sirka,napeti,tl_cu" + Added + "\né" + std::string(256, 'x') +
           ",1,1,1,10,10,20.65,Vyhovuje,\n"},
      {Header + Row + "1,1,1,\x81\n", 3, "the byte 0x81 is no character in Windows-1250", Done,
       TEncoding::Windows1250},
      {"delka,sirka,Délka\n", 1, "the column delka is in the header twice", ""},
      {"tl. cu,delka, SIRKA \n", 1,
       "the header lacks napeti; it holds \"tl. cu\", \"delka\", \" SIRKA \"", ""},
      {"kupon;x\n1;2\n", 1,
       "the header lacks tl_cu, delka, sirka, napeti; it holds \"kupon\", \"x\"", ""},
      {"", 1, "no header with the names of the columns", ""},
      {"\n\r\n\r", 1, "no header with the names of the columns", ""},
      {Header + Row + "\"" + std::string(TCsvReader::MaxRecordSize + 1, 'x') + "\"\n", 3,
       "the record is longer than 1 MiB", Done},
  };
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      // Only the record above 1 MiB is this long; skipping it here saves over a million reads of
      // one byte.
      if (Piece == 1 && Case.Input.size() > 1000)
        continue;
      const TRun Result = RunBatch(Case.Input, Piece, {{0, 0, Case.Encoding}, false});
      // The message shows at most 60 bytes of the input, as one case is over a megabyte long.
      EXPECT_EQ(Result.Error, Case.Error) << Case.Input.substr(0, 60);
      EXPECT_EQ(Result.ErrorLine, Case.Line) << Case.Input.substr(0, 60);
      // A fault in the header leaves the output wholly empty: the header is not written until its
      // columns are accepted.
      EXPECT_EQ(Result.Output, Case.Output) << Case.Input.substr(0, 60);
    }
}

using TRecords = std::vector<std::vector<std::string>>;

// The records of CSV text of a known form, and the line end of each.
TRecords ReadRecords(const std::string& Bytes, char Separator, TEncoding Encoding,
                     std::vector<std::string>& LineEnds) {
  // The batch's own reader is used, with the form given instead of found. An error is not caught
  // here and so fails the calling test. LineEnds is appended to, header included, so it should
  // come in empty.
  TTextSource Source(Bytes);
  TFileEncoding FileEncoding{Encoding, false};
  TDecodingSource Decoded(Source, FileEncoding);
  TCsvReader Reader(Decoded, Separator);
  std::vector<std::string_view> Fields;
  TRecords Records;
  while (Reader.Next(Fields)) {
    // Copied into strings, since Fields holds only views and is filled again by the next call.
    Records.emplace_back(Fields.begin(), Fields.end());
    LineEnds.emplace_back(Reader.LineEnd());
  }
  return Records;
}

// Binary mode keeps CR and LF as they are on every platform. A file that cannot be opened is
// recorded as a failure and gives an empty string, on which the batch then stops for want of a
// header.
std::string ReadFile(const std::string& Name) {
  std::FILE* File = std::fopen((std::string(DPS_TEST_FILES "/") + Name).c_str(), "rb");
  EXPECT_TRUE(File) << Name;
  std::string Bytes;
  char Block[4096];
  while (File)
    if (const std::size_t Count = std::fread(Block, 1, sizeof Block, File))
      Bytes.append(Block, Count);
    else
      break;
  if (File)
    std::fclose(File);
  return Bytes;
}

// The text with the other decimal mark: in the decimal-comma form a period is no more a mark
// than the comma is in the window's.
std::string OtherMark(std::string Text) {
  // Swaps both marks instead of changing only the comma: "49,1" becomes "49.1", and a "49.1" in a
  // comma file becomes "49,1", which is still not a number. Applying it twice gives the text back,
  // so it serves for both directions.
  for (char& Byte : Text)
    Byte = Byte == ',' ? '.' : Byte == '.' ? ',' : Byte;
  return Text;
}

// Files as Czech spreadsheets save them: each row's added columns are what the core gives for
// the same texts in the window's form, and the file keeps its own.
TEST(Batch, SpreadsheetFiles) {
  struct TFile {
    const char* Name;
    char Separator;
    bool Comma;
    TEncoding Encoding; // Unknown: ASCII only
    std::string_view LineEnd;
    // Counted from 0. Only Board may be -1, as only its use below checks for that.
    int Board, Nominal, Length, Width, Voltage; // the columns; -1: none
  };
  const TFile Files[] = {
      {"semicolon-windows-1250.csv", ';', true, TEncoding::Windows1250, "\r\n", 0, 1, 2, 3, 4},
      {"semicolon-utf8-bom.csv", ';', true, TEncoding::Utf8, "\r\n", 0, 1, 2, 3, 4},
      {"semicolon-quoted-utf8.csv", ';', true, TEncoding::Utf8, "\n", 0, 1, 2, 3, 4},
      {"comma-point.csv", ',', false, TEncoding::Unknown, "\r\n", 1, 2, 3, 4, 5},
      {"cr-only.csv", ';', true, TEncoding::Unknown, "\r", 0, 1, 2, 3, 4},
  };
  for (const TFile& File : Files) {
    const std::string Input = ReadFile(File.Name);
    // No form is passed: the batch must find separator, decimal mark and encoding by itself, and
    // the table's values serve only to check it.
    const TRun Result = RunBatch(Input, 1 << 20);
    ASSERT_EQ(Result.Error, "") << File.Name;
    EXPECT_EQ(RunBatch(Input, 5).Output, Result.Output) << File.Name;

    // The header's bytes as they were, mark and encoding included, then the added columns.
    const std::string Header = Input.substr(0, Input.find(File.LineEnd));
    std::string Names;
    for (const char* Name : {"tl_cu_pouzita", "vysledek", "verdikt", "hlaseni"})
      Names.append(1, File.Separator).append(Name);
    EXPECT_TRUE(Result.Output.starts_with(Header + Names + std::string(File.LineEnd))) << File.Name;

    std::vector<std::string> InEnds, OutEnds;
    const TRecords In = ReadRecords(Input, File.Separator, File.Encoding, InEnds);
    const TRecords Out = ReadRecords(Result.Output, File.Separator, File.Encoding, OutEnds);
    // An assertion, not an expectation, because the loop below indexes Out by the rows of In.
    ASSERT_EQ(Out.size(), In.size()) << File.Name;
    // Each output record, the header and the last one included, must end as the file's lines do.
    EXPECT_EQ(std::count(OutEnds.begin(), OutEnds.end(), File.LineEnd), Out.size()) << File.Name;
    EXPECT_EQ(Result.Counts.Rows, static_cast<long>(In.size()) - 1);
    long Passed = 0, Failed = 0;
    for (std::size_t Row = 1; Row < In.size(); ++Row) {
      const std::vector<std::string>& Fields = In[Row];
      ASSERT_EQ(Out[Row].size(), Fields.size() + 4) << File.Name << ' ' << Row;
      EXPECT_TRUE(std::equal(Fields.begin(), Fields.end(), Out[Row].begin()));
      // Gives a column in the window's form, with a decimal period; at() throws if the row has no
      // such column.
      const auto Point = [&](int Column) {
        return File.Comma ? OtherMark(Fields.at(static_cast<std::size_t>(Column)))
                          : Fields.at(static_cast<std::size_t>(Column));
      };
      const TThicknessTexts Texts{
          File.Board < 0 ? "" : Fields[static_cast<std::size_t>(File.Board)], Point(File.Nominal),
          Point(File.Length), Point(File.Width), Point(File.Voltage)};
      int Warnings = 0;
      std::string Nominal = Texts.Nominal, Text, Verdict;
      bool Fault = false;
      try {
        // Calls the core directly, not through CheckThickness, so the expected values do not
        // depend on the code that collects warnings for the batch. After a fault Text and Verdict
        // stay empty, as the added columns must.
        const TThicknessResult Core = EvaluateThickness(
            Texts, [&](const std::string&) { ++Warnings; },
            [&](const std::string& Replaced) { Nominal = Replaced; });
        Text = Core.ResultText.substr(Core.ResultText.find_first_not_of(' '));
        if (Warnings == 0) {
          Verdict = VerdictText(Core.Verdict);
          ++(Core.Verdict == TVerdict::Pass ? Passed : Failed);
        }
      } catch (const TFloatFault&) {
        Fault = true;
      }
      // Puts an expected number into the file's form: a nominal 35,5 was evaluated as 35.5 and
      // must come out as 35,5 again.
      const auto Written = [&](const std::string& Number) {
        return File.Comma ? OtherMark(Number) : Number;
      };
      const std::string What = std::string(File.Name) + ", row " + std::to_string(Row);
      EXPECT_EQ(Out[Row][Fields.size()], Written(Nominal)) << What;
      EXPECT_EQ(Out[Row][Fields.size() + 1], Written(Text)) << What;
      EXPECT_EQ(Out[Row][Fields.size() + 2], Verdict) << What;
      const std::string& Messages = Out[Row][Fields.size() + 3];
      // The messages column is empty exactly when there was neither a warning nor a fault; the
      // next check tells a warning from a fault alone.
      EXPECT_EQ(Messages.empty(), Warnings == 0 && !Fault) << What;
      EXPECT_EQ(Messages.find(NotANumber) != std::string::npos, Warnings > 0) << What;
    }
    EXPECT_EQ(Result.Counts.Passed, Passed) << File.Name;
    EXPECT_EQ(Result.Counts.Failed, Failed) << File.Name;
  }
}

// A field longer than the reader's first buffer, in several pieces of input.
TEST(Batch, LongFieldPassesThrough) {
  // 614,400 bytes stay below the 1 MiB limit on a record, so the field must come through whole,
  // although pieces of 4096 bytes spread it over some 150 reads.
  const std::string Long(600 * 1024, 'z');
  const TRun Result = RunBatch("pozn,delka,sirka,napeti,tl_cu\n" + Long + ",1,1,1,10\n", 4096);
  EXPECT_EQ(Result.Error, "");
  EXPECT_EQ(Result.Output, "pozn,delka,sirka,napeti,tl_cu" + Added + "\n" + Long +
                               ",1,1,1,10,10,20.65,Vyhovuje,\n");
}

} // namespace
