#include "dps/Batch.h"

#include "dps/Csv.h"

#include <gtest/gtest.h>

namespace {

class TTextSink final : public TByteSink {
public:
  void Write(std::string_view Bytes) override { Text.append(Bytes); }
  std::string Text;
};

struct TRun {
  std::string Output;
  long ErrorLine = 0; // 0: no error
  std::string Error;
};

TRun RunBatch(const std::string& Input, std::size_t Piece) {
  TTextSource Source(Input, Piece);
  TTextSink Sink;
  TOutput Out(Sink);
  TRun Result;
  try {
    EvaluateCsv(Source, Out);
  } catch (const TCsvError& Error) {
    Result.ErrorLine = Error.Line();
    Result.Error = Error.what();
  }
  Out.Flush();
  Result.Output = Sink.Text;
  return Result;
}

constexpr std::size_t Pieces[] = {1, 7, 1 << 20};
const std::string Added = ",tl_cu_pouzita,vysledek,verdikt,hlaseni";
const std::string NotANumber = "Vstupní parametr není číslo";

TEST(Batch, Rows) {
  struct TCase {
    const char* What;
    std::string Input, Output;
  };
  const TCase Cases[] = {
      {"the usual order", "dps,tl_cu,delka,sirka,napeti\n,35,100,1,49.1\n4127v3,35,100,1,49.1\n",
       "dps,tl_cu,delka,sirka,napeti" + Added +
           "\n,35,100,1,49.1,35,42.05,Vyhovuje,\n4127v3,35,100,1,49.1,70,42.05,Nevyhovuje,\n"},
      {"another order, columns passed through",
       "napeti,kupon,delka,sirka,tl_cu,pozn\n49.1,K7,100,1,35,ok\n",
       "napeti,kupon,delka,sirka,tl_cu,pozn" + Added +
           "\n49.1,K7,100,1,35,ok,35,42.05,Vyhovuje,\n"},
      {"missing columns read as empty", "sirka,delka,napeti\n1,1,1\n",
       "sirka,delka,napeti" + Added + "\n1,1,1,,20.65,Vyhovuje," + NotANumber + "\n"},
      {"quoting", "pozn,\"delka\",sirka,napeti,tl_cu\n\"a, \"\"b\"\"\nc\",\"100\",1,49.1,\"\"\n",
       "pozn,\"delka\",sirka,napeti,tl_cu" + Added +
           "\n\"a, \"\"b\"\"\nc\",\"100\",1,49.1,\"\",,42.05,Vyhovuje," + NotANumber + "\n"},
      {"a nominal that needs quotes", "tl_cu,delka,sirka,napeti\n\"3,5\",1,1,1\n",
       "tl_cu,delka,sirka,napeti" + Added + "\n\"3,5\",1,1,1,\"3,5\",20.65,Vyhovuje," + NotANumber +
           "\n"},
      {"a fault in the middle goes on",
       "delka,sirka,napeti,tl_cu\n100,1,49.1,35\n100,,49.1,35\n,,,35\n1,1,1,10\n",
       "delka,sirka,napeti,tl_cu" + Added +
           "\n100,1,49.1,35,35,42.05,Vyhovuje,\n100,,49.1,35,35,,," + NotANumber +
           " | Floating point division by zero\n,,,35,35,,," + NotANumber + " | " + NotANumber +
           " | " + NotANumber + " | Invalid floating point operation\n" +
           "1,1,1,10,10,20.65,Vyhovuje,\n"},
      {"CRLF line ends, kept", "delka,sirka,napeti,tl_cu\r\n100,1,49.1,35\r\n1,1,1,10",
       "delka,sirka,napeti,tl_cu" + Added +
           "\r\n100,1,49.1,35,35,42.05,Vyhovuje,\r\n1,1,1,10,10,20.65,Vyhovuje,\r\n"},
      {"byte order mark and empty lines", "\xEF\xBB\xBF\ndelka,sirka,napeti,tl_cu\n\n1,1,1,10\n\n",
       "delka,sirka,napeti,tl_cu" + Added + "\n1,1,1,10,10,20.65,Vyhovuje,\n"},
      {"exponent result trimmed", "delka,sirka,napeti,tl_cu\n1e36,1,1,1\n",
       "delka,sirka,napeti,tl_cu" + Added + "\n1e36,1,1,1,1,2.1E+0037,Vyhovuje,\n"},
      {"header only", "dps\n", "dps" + Added + "\n"},
  };
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : Pieces) {
      const TRun Result = RunBatch(Case.Input, Piece);
      EXPECT_EQ(Result.Error, "") << Case.What;
      EXPECT_EQ(Result.Output, Case.Output) << Case.What << ", read " << Piece << " at a time";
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
  };
  const TCase Cases[] = {
      {Header + Row + "\"1,1,1,10\n1,1,1,10\n", 3, "uvozovky nejsou uzavřeny", Done},
      {Header + Row + "1,1\"5,1,10\n", 3, "uvozovky uvnitř pole, které v nich není", Done},
      {Header + Row + "1,1,1,10000000000000000\"\n", 3, "uvozovky uvnitř pole, které v nich není",
       Done},
      {Header + Row + "\"1\"x,1,1,10\n", 3,
       "za uzavíracími uvozovkami smí být jen čárka nebo konec řádku", Done},
      {Header + Row + "\"1\"\r1,1,1,10\n", 3,
       "za uzavíracími uvozovkami smí být jen čárka nebo konec řádku", Done},
      {Header + Row + "1,1,1\n", 3, "počet polí je 3, v záhlaví 4", Done},
      // A quoted line break counts as a line.
      {"pozn," + Header + "\"a\nb\",1,1,1,10\n1,1,1,10\n", 4, "počet polí je 4, v záhlaví 5",
       "pozn,delka,sirka,napeti,tl_cu" + Added + "\n\"a\nb\",1,1,1,10,10,20.65,Vyhovuje,\n"},
      {Header + Row + "\"a\n\"\"\n\"x,1,1,10\n", 5,
       "za uzavíracími uvozovkami smí být jen čárka nebo konec řádku", Done},
      {Header + Row + "1,1,1,\xC3\n", 3, "text není v kódování UTF-8", Done},
      {Header + Row + "1,1,1,\xED\xA0\x80\n", 3, "text není v kódování UTF-8", Done},
      {"delka,sirka,delka\n", 1, "sloupec delka je v záhlaví dvakrát", ""},
      {"", 1, "chybí záhlaví se jmény sloupců", ""},
      {Header + Row + "\"" + std::string(TCsvReader::MaxRecordSize + 1, 'x') + "\"\n", 3,
       "záznam je delší než 1 MiB", Done},
  };
  for (const TCase& Case : Cases)
    for (const std::size_t Piece : {std::size_t{7}, std::size_t{1} << 20}) {
      const TRun Result = RunBatch(Case.Input, Piece);
      EXPECT_EQ(Result.Error, Case.Error) << Case.Input.substr(0, 60);
      EXPECT_EQ(Result.ErrorLine, Case.Line) << Case.Input.substr(0, 60);
      EXPECT_EQ(Result.Output, Case.Output) << Case.Input.substr(0, 60);
    }
}

// A field longer than the reader's first buffer, in several pieces of input.
TEST(Batch, LongFieldPassesThrough) {
  const std::string Long(600 * 1024, 'z');
  const TRun Result = RunBatch("pozn,delka,sirka,napeti,tl_cu\n" + Long + ",1,1,1,10\n", 4096);
  EXPECT_EQ(Result.Error, "");
  EXPECT_EQ(Result.Output, "pozn,delka,sirka,napeti,tl_cu" + Added + "\n" + Long +
                               ",1,1,1,10,10,20.65,Vyhovuje,\n");
}

} // namespace
