#include "dps/Command.h"

#include "dps/Batch.h"
#include "dps/Csv.h"
#include "dps/CurrentStep.h"
#include "dps/Messages.h"
#include "dps/Text.h"
#include "dps/ThicknessCheck.h"
#include "language/Language.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#ifndef DPS_VERSION
#error "DPS_VERSION names the program's version"
#endif

namespace {

// Trouble is kept apart from Failure, so a script can tell a board that fails the check from input
// that gave no verdict.
constexpr int Success = 0, Failure = 1, Trouble = 2;

// A line on standard error, which has nowhere to report its own failure.
void PrintError(std::string_view Text) {
  std::fwrite(Text.data(), 1, Text.size(), stderr);
  std::fputc('\n', stderr);
}

int Usage(std::string_view Problem) {
  PrintError("dps: " + std::string(Problem));
  PrintError(MessageText(TMessage::HelpHint));
  return Trouble;
}

// --help and --version, which take no other argument.
bool IsAloneOption(std::string_view Arg) {
  return Arg == "--help" || Arg == "-h" || Arg == "--version";
}

int Answer(std::string_view Option, TFileSink& Out) {
  Out.Write(Option == "--version" ? "dps " DPS_VERSION "\n" : HelpText());
  return Success;
}

// The arguments of one subcommand: options (--name or --name=value, up to a "--"), a value
// taken as given even when it begins with "--", and the rest.
struct TArguments {
  bool Json = false, Csv = false;
  std::optional<std::string_view> Alone; // --help or --version
  // An empty optional means the option was not given, which differs from an empty value such as
  // "--dps=".
  std::optional<std::string_view> Board, Nominal, Separator, DecimalMark, Encoding;
  std::vector<std::string_view> Positional;
};

// Ties an option's name to the field that takes its value, so the parser needs no branch for each
// such option.
struct TValueOption {
  std::string_view Name;
  std::optional<std::string_view> TArguments::*Value;
};

constexpr TValueOption ValueOptions[] = {
    {"--dps", &TArguments::Board},           {"--tl-cu", &TArguments::Nominal},
    {"--oddelovac", &TArguments::Separator}, {"--desetinna", &TArguments::DecimalMark},
    {"--kodovani", &TArguments::Encoding},
};

// Fills Arguments (--csv and the options with values only with ThicknessOptions); gives the
// message of the first argument it cannot take.
std::optional<std::string> ParseArguments(const std::vector<std::string_view>& Args,
                                          bool ThicknessOptions, TArguments& Arguments) {
  bool Options = true;
  for (std::size_t I = 1; I < Args.size(); ++I) {
    const std::string_view Arg = Args[I];
    if (Options && IsAloneOption(Arg)) {
      if (Args.size() > 2)
        return MessageText(TMessage::AloneOption, {Arg});
      Arguments.Alone = Arg;
      return std::nullopt;
    }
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
    const TValueOption* Valued = nullptr;
    for (const TValueOption& Option : ValueOptions)
      if (ThicknessOptions && Name == Option.Name)
        Valued = &Option;
    if (Name == "--json" && Equals == std::string_view::npos) {
      Arguments.Json = true;
    } else if (ThicknessOptions && Name == "--csv" && Equals == std::string_view::npos) {
      Arguments.Csv = true;
    } else if (Valued) {
      if (Equals != std::string_view::npos)
        Arguments.*Valued->Value = Arg.substr(Equals + 1);
      else if (I + 1 < Args.size())
        Arguments.*Valued->Value = Args[++I];
      else
        return MessageText(TMessage::OptionNeedsValue, {Name});
    } else {
      return MessageText(TMessage::UnknownOption, {Arg});
    }
  }
  std::vector<std::string_view> Texts = Arguments.Positional;
  for (const TValueOption& Option : ValueOptions)
    if (const auto& Value = Arguments.*Option.Value)
      Texts.push_back(*Value);
  for (const std::string_view Text : Texts)
    if (!IsUtf8(Text))
      return MessageText(TMessage::NotUtf8Argument);
  return std::nullopt;
}

template <class TValue> struct TChoice {
  std::string_view Text;
  TValue Value;
};

constexpr TChoice<char> Separators[] = {{",", ','}, {";", ';'}, {"tab", '\t'}};
constexpr TChoice<char> DecimalMarks[] = {{"carka", ','}, {"tecka", '.'}};
constexpr TChoice<TEncoding> Encodings[] = {{"utf-8", TEncoding::Utf8},
                                            {"windows-1250", TEncoding::Windows1250}};

// Sets Value from an option's value, one of Choices in any case; gives the message of one that
// is not.
template <class TValue, std::size_t Count>
std::optional<std::string> Choose(std::string_view Option, std::optional<std::string_view> Given,
                                  const TChoice<TValue> (&Choices)[Count], TValue& Value) {
  if (!Given)
    return std::nullopt;
  std::string Allowed;
  for (const TChoice<TValue>& Choice : Choices) {
    if (FoldCase(*Given) == Choice.Text) {
      Value = Choice.Value;
      return std::nullopt;
    }
    Allowed.append(Allowed.empty() ? "" : " ").append(Choice.Text);
  }
  return MessageText(TMessage::BadOptionValue, {Option, *Given, Allowed});
}

int RunProud(const std::vector<std::string_view>& Args, TFileSink& Out) {
  TArguments Arguments;
  if (auto Problem = ParseArguments(Args, false, Arguments))
    return Usage(*Problem);
  if (Arguments.Alone)
    return Answer(*Arguments.Alone, Out);
  if (Arguments.Positional.size() != 3)
    return Usage(MessageText(TMessage::CurrentArguments));
  struct TAxisArgument {
    TAxis Axis;
    const char* Name;
    const char* Unit;
  };
  const TAxisArgument Axes[] = {{TAxis::Width, Translate("width"), "mm"},
                                {TAxis::Thickness, Translate("thickness"), "µm"},
                                {TAxis::Rise, Translate("temperature rise"), "°C"}};
  int Steps[3];
  for (int I = 0; I < 3; ++I) {
    const std::optional<int> Step = FindStep(Axes[I].Axis, Arguments.Positional[I]);
    if (!Step) {
      PrintError("dps: " +
                 MessageText(TMessage::StepNotInTable, {Axes[I].Name, Arguments.Positional[I],
                                                        Axes[I].Unit, AllowedSteps(Axes[I].Axis)}));
      return Trouble;
    }
    Steps[I] = *Step;
  }
  const TCurrentAnswer Current = LookUpStep(Steps[0], Steps[1], Steps[2]);
  Out.Write((Arguments.Json ? CurrentJson(Steps[0], Steps[1], Steps[2], Current)
                            : std::string(Current.Text)) +
            '\n');
  return Success;
}

// 0 when every row passed, 1 when some failed and all had a verdict, 2 otherwise.
int BatchStatus(const TBatchCounts& Counts) {
  // With 5 rows, 3 passed and 1 failed, 4 is less than 5, so a row lacks a verdict and the status
  // is 2 rather than 1. No rows at all gives 2 as well.
  if (Counts.Rows == 0 || Counts.Passed + Counts.Failed < Counts.Rows)
    return Trouble;
  return Counts.Failed > 0 ? Failure : Success;
}

int RunBatch(std::string_view Name, const TBatchOptions& Options, TFileSink& Out) {
  // The batch's bytes, line ends included, go through as they are.
  UseBytes(stdout);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> Opened(nullptr, std::fclose);
  if (Name == "-") {
    UseBytes(stdin);
  } else {
    Opened.reset(OpenBytes(std::string(Name)));
    if (!Opened) {
      PrintError("dps: " + FileName(Name) + ": " + std::strerror(errno));
      return Trouble;
    }
  }
  TFileSource Source(Opened ? Opened.get() : stdin);
  TBatchCounts Counts;
  int Status;
  try {
    EvaluateCsv(Source, Out, Options, Counts);
    Status = BatchStatus(Counts);
    if (Counts.Rows == 0)
      PrintError("dps: " + FileName(Name) + ": " + MessageText(TMessage::NoRows));
  } catch (const TCsvError& Error) {
    PrintError("dps: " + LineMessage(FileName(Name), Error.Line(), Error.what()));
    Status = Trouble;
  }
  if (Counts.Rows > 0)
    PrintError("dps: " + SummaryMessage(Counts.Rows, Counts.Passed, Counts.Failed,
                                        Counts.Rows - Counts.Passed - Counts.Failed));
  return Status;
}

int RunTloustka(const std::vector<std::string_view>& Args, TFileSink& Out) {
  TArguments Arguments;
  if (auto Problem = ParseArguments(Args, true, Arguments))
    return Usage(*Problem);
  if (Arguments.Alone)
    return Answer(*Arguments.Alone, Out);
  if (Arguments.Csv) {
    if (Arguments.Board || Arguments.Nominal || Arguments.Positional.size() > 1)
      return Usage(MessageText(TMessage::BatchArguments));
    TBatchOptions Options;
    Options.Json = Arguments.Json;
    for (auto Problem :
         {Choose("--oddelovac", Arguments.Separator, Separators, Options.Format.Separator),
          Choose("--desetinna", Arguments.DecimalMark, DecimalMarks, Options.Format.DecimalMark),
          Choose("--kodovani", Arguments.Encoding, Encodings, Options.Format.Encoding)})
      if (Problem)
        return Usage(*Problem);
    return RunBatch(Arguments.Positional.empty() ? "-" : Arguments.Positional[0], Options, Out);
  }
  if (Arguments.Separator || Arguments.DecimalMark || Arguments.Encoding)
    return Usage(MessageText(TMessage::FormatWithoutBatch));
  if (Arguments.Positional.size() != 3)
    return Usage(MessageText(TMessage::ThicknessArguments));
  const TThicknessTexts Texts{
      std::string(Arguments.Board.value_or("")), std::string(Arguments.Nominal.value_or("")),
      std::string(Arguments.Positional[0]), std::string(Arguments.Positional[1]),
      std::string(Arguments.Positional[2])};
  TThicknessCheck Check;
  CheckThickness(Texts, Check);
  if (Arguments.Json)
    Out.Write(ThicknessJson(Texts, Check) + '\n');
  else {
    for (std::size_t I = 0; I < Check.Warnings.size(); ++I)
      PrintError(Check.NamedWarning(I));
    if (Check.Fault)
      PrintError(*Check.Fault);
    else
      Out.Write(ThicknessLine(Check) + '\n');
  }
  const std::optional<TVerdict> Verdict = Check.Verdict();
  if (!Verdict)
    return Trouble;
  return *Verdict == TVerdict::Pass ? Success : Failure;
}

int RunCommand(const std::vector<std::string_view>& Args, TFileSink& Out) {
  if (Args.empty())
    return Usage(MessageText(TMessage::NoSubcommand));
  const std::string_view First = Args[0];
  if (IsAloneOption(First)) {
    if (Args.size() > 1)
      return Usage(MessageText(TMessage::AloneOption, {First}));
    return Answer(First, Out);
  }
  if (First == "proud")
    return RunProud(Args, Out);
  if (First == "tloustka")
    return RunTloustka(Args, Out);
  if (First.starts_with('-'))
    return Usage(MessageText(TMessage::UnknownOption, {First}));
  return Usage(MessageText(TMessage::UnknownSubcommand, {First}));
}

} // namespace

int RunDps(const std::vector<std::string_view>& Args) {
  TFileSink Out(stdout);
  try {
    const int Status = RunCommand(Args, Out);
    Out.Close();
    return Status;
  } catch (const TWriteError& Error) {
    PrintError("dps: " + MessageText(TMessage::StandardOutput) + ": " + Error.what());
    return Trouble;
  }
}
