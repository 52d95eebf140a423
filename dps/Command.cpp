#include "dps/Command.h"

#include "dps/Batch.h"
#include "dps/Csv.h"
#include "dps/CurrentStep.h"
#include "dps/Text.h"
#include "dps/ThicknessCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#ifndef DPS_VERSION
#error "DPS_VERSION names the program's version"
#endif

namespace {

constexpr int Success = 0, Failure = 1, Trouble = 2;

void Print(std::FILE* Stream, std::string_view Text) {
  std::fwrite(Text.data(), 1, Text.size(), Stream);
  std::fputc('\n', Stream);
}

int Usage(std::string_view Problem) {
  Print(stderr, "dps: " + std::string(Problem));
  Print(stderr, "Nápověda: dps --help");
  return Trouble;
}

std::string HelpText() {
  return "Použití:\n"
         "  dps proud [--json] SIRKA TLOUSTKA OTEPLENI\n"
         "  dps tloustka [--json] [--dps ID] [--tl-cu T] DELKA SIRKA NAPETI\n"
         "  dps tloustka --csv [SOUBOR]\n"
         "  dps --help | --version\n"
         "\n"
         "proud     dovolený proud spoje z tabulky, jak jej ukazuje Ampella.\n"
         "          SIRKA v mm:     " +
         AllowedSteps(TAxis::Width) +
         "\n"
         "          TLOUSTKA v µm:  " +
         AllowedSteps(TAxis::Thickness) +
         "\n"
         "          OTEPLENI v °C:  " +
         AllowedSteps(TAxis::Rise) +
         "\n"
         "tloustka  tloušťka mědi z úbytku napětí při proudu 1 A, jak ji počítá Cuprilo:\n"
         "          DELKA a SIRKA spoje v mm, NAPETI (úbytek) v mV, --dps označení desky,\n"
         "          --tl-cu jmenovitá tloušťka mědi v µm (bez ní je pole prázdné).\n"
         "          Vypíše výsledek v µm, tabulátor a Vyhovuje nebo Nevyhovuje;\n"
         "          varování a chybu výpočtu vypíše na standardní chybový výstup.\n"
         "  --csv    čte CSV (UTF-8) se sloupci dps, tl_cu, delka, sirka, napeti ze SOUBORU\n"
         "           nebo ze standardního vstupu (bez SOUBORU nebo -) a vypíše CSV se všemi\n"
         "           sloupci a navíc tl_cu_pouzita, vysledek, verdikt, hlaseni.\n"
         "  --json   vypíše jeden objekt JSON místo řádku textu.\n"
         "\n"
         "Návratový kód: 0 vyhovuje (proud: nalezeno, --csv: soubor zpracován),\n"
         "1 nevyhovuje, 2 chyba výpočtu, chybný argument nebo soubor.\n"
         "Více v man dps.\n";
}

// The arguments of one subcommand: options (--name or --name=value, up to a "--") and the rest.
struct TArguments {
  bool Json = false, Csv = false;
  std::optional<std::string_view> Board, Nominal;
  std::vector<std::string_view> Positional;
};

// Fills Arguments (--csv, --dps and --tl-cu only with ThicknessOptions); gives the message of
// the first argument it cannot take.
std::optional<std::string> ParseArguments(const std::vector<std::string_view>& Args,
                                          bool ThicknessOptions, TArguments& Arguments) {
  bool Options = true;
  for (std::size_t I = 1; I < Args.size(); ++I) {
    const std::string_view Arg = Args[I];
    if (!Options || !Arg.starts_with("--")) {
      Arguments.Positional.push_back(Arg);
      continue;
    }
    if (Arg == "--") {
      Options = false;
      continue;
    }
    const std::size_t Equals = Arg.find('=');
    const std::string_view Name = Arg.substr(0, Equals);
    if (Name == "--json" && Equals == std::string_view::npos) {
      Arguments.Json = true;
    } else if (ThicknessOptions && Name == "--csv" && Equals == std::string_view::npos) {
      Arguments.Csv = true;
    } else if (ThicknessOptions && (Name == "--dps" || Name == "--tl-cu")) {
      std::string_view Value;
      if (Equals != std::string_view::npos)
        Value = Arg.substr(Equals + 1);
      else if (I + 1 < Args.size())
        Value = Args[++I];
      else
        return "volba " + std::string(Name) + " potřebuje hodnotu";
      (Name == "--dps" ? Arguments.Board : Arguments.Nominal) = Value;
    } else {
      return "neznámá volba " + std::string(Arg);
    }
  }
  std::vector<std::string_view> Texts = Arguments.Positional;
  for (const auto& Option : {Arguments.Board, Arguments.Nominal})
    if (Option)
      Texts.push_back(*Option);
  for (const std::string_view Text : Texts)
    if (!IsUtf8(Text))
      return "argument není text v kódování UTF-8";
  return std::nullopt;
}

int RunProud(const std::vector<std::string_view>& Args) {
  TArguments Arguments;
  if (auto Problem = ParseArguments(Args, false, Arguments))
    return Usage(*Problem);
  if (Arguments.Positional.size() != 3)
    return Usage("proud potřebuje SIRKA TLOUSTKA OTEPLENI");
  struct TAxisArgument {
    TAxis Axis;
    const char* Name;
    const char* Unit;
  };
  static constexpr TAxisArgument Axes[] = {{TAxis::Width, "šířka", "mm"},
                                           {TAxis::Thickness, "tloušťka", "µm"},
                                           {TAxis::Rise, "oteplení", "°C"}};
  int Steps[3];
  for (int I = 0; I < 3; ++I) {
    const std::optional<int> Step = FindStep(Axes[I].Axis, Arguments.Positional[I]);
    if (!Step) {
      Print(stderr, "dps: " + std::string(Axes[I].Name) + " \"" +
                        std::string(Arguments.Positional[I]) + "\" není v tabulce; je jedna z (" +
                        Axes[I].Unit + "): " + AllowedSteps(Axes[I].Axis));
      return Trouble;
    }
    Steps[I] = *Step;
  }
  const TCurrentAnswer Answer = LookUpStep(Steps[0], Steps[1], Steps[2]);
  Print(stdout, Arguments.Json ? CurrentJson(Steps[0], Steps[1], Steps[2], Answer)
                               : std::string(Answer.Text));
  return Success;
}

int RunBatch(std::string_view Name) {
  std::FILE* File = stdin;
  if (Name != "-") {
    File = std::fopen(std::string(Name).c_str(), "rb");
    if (!File) {
      Print(stderr, "dps: " + std::string(Name) + ": " + std::strerror(errno));
      return Trouble;
    }
  }
  TFileSource Source(File);
  TFileSink Sink(stdout);
  TOutput Out(Sink);
  int Status = Success;
  try {
    try {
      EvaluateCsv(Source, Out);
    } catch (const TCsvError& Error) {
      Out.Flush();
      Print(stderr, "dps: " + std::string(Name == "-" ? "standardní vstup" : Name) + ", řádek " +
                        std::to_string(Error.Line()) + ": " + Error.what());
      Status = Trouble;
    }
    Out.Flush();
  } catch (const std::runtime_error& Error) {
    Print(stderr, "dps: standardní výstup: " + std::string(Error.what()));
    Status = Trouble;
  }
  if (File != stdin)
    std::fclose(File);
  return Status;
}

int RunTloustka(const std::vector<std::string_view>& Args) {
  TArguments Arguments;
  if (auto Problem = ParseArguments(Args, true, Arguments))
    return Usage(*Problem);
  if (Arguments.Csv) {
    if (Arguments.Json || Arguments.Board || Arguments.Nominal || Arguments.Positional.size() > 1)
      return Usage("tloustka --csv bere jen SOUBOR");
    return RunBatch(Arguments.Positional.empty() ? "-" : Arguments.Positional[0]);
  }
  if (Arguments.Positional.size() != 3)
    return Usage("tloustka potřebuje DELKA SIRKA NAPETI");
  const TThicknessTexts Texts{
      std::string(Arguments.Board.value_or("")), std::string(Arguments.Nominal.value_or("")),
      std::string(Arguments.Positional[0]), std::string(Arguments.Positional[1]),
      std::string(Arguments.Positional[2])};
  TThicknessCheck Check;
  CheckThickness(Texts, Check);
  if (Arguments.Json)
    Print(stdout, ThicknessJson(Texts, Check));
  else {
    for (const std::string& Warning : Check.Warnings)
      Print(stderr, Warning);
    if (Check.Fault)
      Print(stderr, *Check.Fault);
    else
      Print(stdout, ThicknessLine(Check));
  }
  if (!Check.Result)
    return Trouble;
  return Check.Result->Verdict == TVerdict::Pass ? Success : Failure;
}

} // namespace

int RunDps(const std::vector<std::string_view>& Args) {
  for (const std::string_view Arg : Args) {
    if (Arg == "--")
      break;
    if (Arg == "--help" || Arg == "-h") {
      std::fputs(HelpText().c_str(), stdout);
      return Success;
    }
    if (Arg == "--version") {
      Print(stdout, "dps " DPS_VERSION);
      return Success;
    }
  }
  if (Args.empty())
    return Usage("chybí podpříkaz: proud nebo tloustka");
  if (Args[0] == "proud")
    return RunProud(Args);
  if (Args[0] == "tloustka")
    return RunTloustka(Args);
  return Usage("neznámý podpříkaz " + std::string(Args[0]));
}
