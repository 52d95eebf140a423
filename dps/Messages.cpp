#include "dps/Messages.h"

#include "dps/CurrentStep.h"
#include "language/Language.h"

#include <initializer_list>

namespace {

// A format in the user's language with each of its conversions filled in by the next of Texts.
// The formats keep printf's forms (%s, %ld, %02X) for the translators and msgfmt's checks; the
// numbers come as text, formatted by the caller.
std::string Formatted(const char* Format, std::initializer_list<std::string_view> Texts) {
  std::string Out;
  auto Next = Texts.begin();
  for (std::string_view Rest = Format;;) {
    const std::size_t Percent = Rest.find('%');
    Out.append(Rest.substr(0, Percent));
    const std::size_t Conversion =
        Percent == std::string_view::npos ? Percent : Rest.find_first_of("%sdX", Percent + 1);
    if (Conversion == std::string_view::npos)
      return Out;
    if (Rest[Conversion] == '%')
      Out += '%';
    else if (Next != Texts.end())
      Out.append(*Next++);
    Rest.remove_prefix(Conversion + 1);
  }
}

const char* Translated(TMessage Which) {
  switch (Which) {
  case TMessage::HelpHint:
    return Translate("Help: dps --help");
  case TMessage::NoSubcommand:
    return Translate("missing subcommand: proud or tloustka");
  case TMessage::UnknownSubcommand:
    return Translate("unknown subcommand %s");
  case TMessage::UnknownOption:
    return Translate("unknown option %s");
  case TMessage::OptionNeedsValue:
    return Translate("option %s needs a value");
  case TMessage::BadOptionValue:
    return Translate("option %s does not take \"%s\"; it takes one of: %s");
  case TMessage::AloneOption:
    return Translate("option %s takes no other arguments");
  case TMessage::NotUtf8Argument:
    return Translate("an argument is not text in UTF-8");
  case TMessage::CurrentArguments:
    return Translate("proud needs SIRKA TLOUSTKA OTEPLENI");
  case TMessage::ThicknessArguments:
    return Translate("tloustka needs DELKA SIRKA NAPETI");
  case TMessage::BatchArguments:
    return Translate("tloustka --csv takes only SOUBOR");
  case TMessage::FormatWithoutBatch:
    return Translate("the options --oddelovac, --desetinna and --kodovani go with --csv");
  case TMessage::StepNotInTable:
    return Translate("%s \"%s\" is not in the table; it is one of (%s): %s");
  case TMessage::StandardOutput:
    return Translate("standard output");
  case TMessage::ReadError:
    return Translate("read error: %s");
  case TMessage::WriteError:
    return Translate("write error: %s");
  case TMessage::NoConverter:
    return Translate("no conversion between Windows-1250 and UTF-8 is available: %s");
  case TMessage::NoWindows1250Form:
    return Translate("a character that Windows-1250 does not have");
  case TMessage::NotUtf8:
    return Translate("the text is not in UTF-8 (another encoding: the option --kodovani)");
  case TMessage::UnclosedQuote:
    return Translate("the quotes are not closed");
  case TMessage::QuoteInField:
    return Translate("a quote inside a field that is not quoted");
  case TMessage::AfterQuote:
    return Translate("after the closing quote only a separator or the end of the line may follow");
  case TMessage::RecordTooLong:
    return Translate("the record is longer than 1 MiB");
  case TMessage::NoHeader:
    return Translate("no header with the names of the columns");
  case TMessage::TwiceInHeader:
    return Translate("the column %s is in the header twice");
  case TMessage::NoRows:
    return Translate("no row under the header");
  }
  return "";
}

} // namespace

std::string HelpText() {
  return Translate("Usage:") +
         std::string(
             "\n"
             "  dps proud [--json] SIRKA TLOUSTKA OTEPLENI\n"
             "  dps tloustka [--json] [--dps ID] [--tl-cu T] DELKA SIRKA NAPETI\n"
             "  dps tloustka --csv [--json] [--oddelovac S] [--desetinna D] [--kodovani K]\n"
             "               [SOUBOR]\n"
             "  dps [proud | tloustka] --help\n"
             "  dps --version\n"
             "\n") +
         Formatted(Translate("proud     the permitted current of a trace from the table, as "
                             "Ampella shows it.\n"
                             "          SIRKA in mm:\n"
                             "            %s\n"
                             "          TLOUSTKA in µm:\n"
                             "            %s\n"
                             "          OTEPLENI in °C:\n"
                             "            %s\n"),
                   {AllowedSteps(TAxis::Width), AllowedSteps(TAxis::Thickness),
                    AllowedSteps(TAxis::Rise)}) +
         Translate("tloustka  the copper thickness from the voltage drop at a current of 1 A, as\n"
                   "          Cuprilo computes it: DELKA and SIRKA of the trace in mm, NAPETI\n"
                   "          (the drop) in mV, --dps the board's identifier, --tl-cu the\n"
                   "          nominal copper thickness in µm.\n"
                   "          Prints the result in µm, a tab and Vyhovuje or Nevyhovuje.\n"
                   "          Warnings (a field that is not a number) and a fault in the\n"
                   "          computation go to standard error; after a warning only the\n"
                   "          result is printed.\n") +
         Translate("  --csv          reads CSV with the columns tl_cu, delka, sirka, napeti and\n"
                   "                 dps (or tl. Cu, Délka, Šířka, Napětí, DPS) from SOUBOR or\n"
                   "                 from standard input (without SOUBOR or with -) and writes\n"
                   "                 CSV of the same form with the columns tl_cu_pouzita,\n"
                   "                 vysledek, verdikt, hlaseni added; a summary to standard\n"
                   "                 error.\n"
                   "  --oddelovac S  field separator: , ; or tab (without it, from the header)\n"
                   "  --desetinna D  decimal carka (comma) or tecka (point) in numbers (without\n"
                   "                 it, a comma with the separator ; and a point otherwise)\n"
                   "  --kodovani K   utf-8 or windows-1250 (without it, from the file's content)\n"
                   "  --json         prints a JSON object in place of a line of text; with\n"
                   "                 --csv one for each row of the file (JSON Lines)\n"
                   "\n") +
         Translate("Exit status: 0 passes (proud: found; --csv: every row passed),\n"
                   "1 fails (--csv: some row failed), 2 a warning, a fault in the computation,\n"
                   "a wrong argument or file, or lost output. More in man dps.\n");
}

std::string MessageText(TMessage Which, std::initializer_list<std::string_view> Filled) {
  return Formatted(Translated(Which), Filled);
}

std::string FileName(std::string_view Name) {
  if (Name == "-")
    return Translate("standard input");
  // An empty name becomes two quote marks, so that a message starting with the name still shows
  // that one was given.
  return Name.empty() ? "\"\"" : std::string(Name);
}

std::string LineMessage(std::string_view File, long Line, std::string_view Message) {
  return Formatted(Translate("%s, line %ld: %s"), {File, std::to_string(Line), Message});
}

std::string NoWindows1250CharacterMessage(char Byte) {
  constexpr char Digits[] = "0123456789ABCDEF";
  const auto Code = static_cast<unsigned char>(Byte);
  const char Hex[] = {Digits[Code >> 4], Digits[Code & 15]};
  return Formatted(Translate("the byte 0x%02X is no character in Windows-1250"),
                   {std::string_view(Hex, sizeof Hex)});
}

std::string MissingColumnsMessage(const std::vector<std::string_view>& Missing,
                                  const std::vector<std::string_view>& Found) {
  constexpr std::size_t Shown = 20;
  std::string MissingList, FoundList;
  for (std::size_t I = 0; I < Missing.size(); ++I)
    MissingList.append(I ? ", " : "").append(Missing[I]);
  for (std::size_t I = 0; I < Found.size() && I < Shown; ++I)
    FoundList.append(I ? ", \"" : "\"").append(Found[I]).append("\"");
  if (Found.size() > Shown)
    FoundList += ", …";
  return Formatted(Translate("the header lacks %s; it holds %s"), {MissingList, FoundList});
}

std::string FieldCountMessage(std::size_t Count, std::size_t HeaderCount) {
  return Formatted(Translate("%s fields, the header has %s"),
                   {std::to_string(Count), std::to_string(HeaderCount)});
}

std::string SummaryMessage(long Rows, long Passed, long Failed, long Unjudged) {
  return Formatted(Translate("rows: %ld, passed: %ld, failed: %ld, without a verdict: %ld"),
                   {std::to_string(Rows), std::to_string(Passed), std::to_string(Failed),
                    std::to_string(Unjudged)});
}
