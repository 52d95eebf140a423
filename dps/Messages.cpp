/*
 * Builds the texts shown to the user, each returned as a string of its own. Fixed texts come
 * straight from Translate; those with values pass the translated format to Formatted, which fills
 * it in as printf does. A translation must therefore keep the conversions of the English format,
 * in type and in order. Views go through Terminated first, because %s reads up to a null that a
 * view need not have.
 */
#include "dps/Messages.h"

#include "dps/CurrentStep.h"
#include "language/Language.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A format in the user's language, filled in as printf does.
[[gnu::format(printf, 1, 2)]] std::string Formatted(const char* Format, ...) {
  // Formats twice: the first pass writes nothing and returns the length, the second fills a string
  // of that size. The first pass works on a copy, since vsnprintf leaves the list it has read
  // unusable for another pass.
  std::va_list Arguments;
  va_start(Arguments, Format);
  std::va_list Measuring;
  va_copy(Measuring, Arguments);
  const int Length = std::vsnprintf(nullptr, 0, Format, Measuring);
  va_end(Measuring);
  // A negative Length reports a formatting error and gives an empty text instead of a huge size.
  std::string Text(Length > 0 ? static_cast<std::size_t>(Length) : 0, '\0');
  // The size passed counts the terminating null, which lands on the string's own: a text of 6
  // characters is written with a limit of 7.
  std::vsnprintf(Text.data(), Text.size() + 1, Format, Arguments);
  va_end(Arguments);
  return Text;
}

// A view's text with the terminating null a format's %s reads to.
std::string Terminated(std::string_view View) {
  // The callers take c_str() of the returned temporary within the call to Formatted. It lives
  // until that full expression ends; a pointer kept any longer would dangle.
  return std::string(View);
}

} // namespace

std::string HelpText() {
  // Only the paragraph on proud is a format, with the steps taken from AllowedSteps so that the
  // help follows the table; a literal percent sign there would have to be doubled. The other
  // paragraphs are joined on as they are. The synopsis is not translated, as it consists of what
  // the user types and the placeholder names that other messages repeat.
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
                   AllowedSteps(TAxis::Width).c_str(), AllowedSteps(TAxis::Thickness).c_str(),
                   AllowedSteps(TAxis::Rise).c_str()) +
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

std::string HelpHint() {
  return Translate("Help: dps --help");
}

std::string NoSubcommandMessage() {
  return Translate("missing subcommand: proud or tloustka");
}

std::string UnknownSubcommandMessage(std::string_view Name) {
  return Formatted(Translate("unknown subcommand %s"), Terminated(Name).c_str());
}

std::string UnknownOptionMessage(std::string_view Option) {
  return Formatted(Translate("unknown option %s"), Terminated(Option).c_str());
}

std::string OptionNeedsValueMessage(std::string_view Option) {
  return Formatted(Translate("option %s needs a value"), Terminated(Option).c_str());
}

std::string BadOptionValueMessage(std::string_view Option, std::string_view Value,
                                  std::string_view Allowed) {
  // The arguments follow the order of the format: the option, the refused value, then the list of
  // values it takes.
  return Formatted(Translate("option %s does not take \"%s\"; it takes one of: %s"),
                   Terminated(Option).c_str(), Terminated(Value).c_str(),
                   Terminated(Allowed).c_str());
}

std::string AloneOptionMessage(std::string_view Option) {
  return Formatted(Translate("option %s takes no other arguments"), Terminated(Option).c_str());
}

std::string NotUtf8ArgumentMessage() {
  return Translate("an argument is not text in UTF-8");
}

// The placeholder names here and in the next messages are those of the synopsis in HelpText, so a
// renamed one has to change in both places and in the translations.
std::string CurrentArgumentsMessage() {
  return Translate("proud needs SIRKA TLOUSTKA OTEPLENI");
}

std::string ThicknessArgumentsMessage() {
  return Translate("tloustka needs DELKA SIRKA NAPETI");
}

std::string BatchArgumentsMessage() {
  return Translate("tloustka --csv takes only SOUBOR");
}

std::string FormatWithoutBatchMessage() {
  return Translate("the options --oddelovac, --desetinna and --kodovani go with --csv");
}

std::string StepNotInTableMessage(std::string_view Axis, std::string_view Text,
                                  std::string_view Unit, std::string_view Allowed) {
  // The unit stands before the list because AllowedSteps writes the steps without it. With Axis
  // SIRKA, Text 10mm and Unit mm the English text begins: SIRKA "10mm" is not in the table; it is
  // one of (mm).
  return Formatted(Translate("%s \"%s\" is not in the table; it is one of (%s): %s"),
                   Terminated(Axis).c_str(), Terminated(Text).c_str(), Terminated(Unit).c_str(),
                   Terminated(Allowed).c_str());
}

std::string FileName(std::string_view Name) {
  if (Name == "-")
    return Translate("standard input");
  // An empty name becomes two quote marks, so that a message starting with the name still shows
  // that one was given.
  return Name.empty() ? "\"\"" : std::string(Name);
}

std::string LineMessage(std::string_view File, long Line, std::string_view Message) {
  return Formatted(Translate("%s, line %ld: %s"), Terminated(File).c_str(), Line,
                   Terminated(Message).c_str());
}

std::string StandardOutputName() {
  return Translate("standard output");
}

std::string ReadErrorMessage(std::string_view System) {
  return Formatted(Translate("read error: %s"), Terminated(System).c_str());
}

std::string WriteErrorMessage(std::string_view System) {
  return Formatted(Translate("write error: %s"), Terminated(System).c_str());
}

std::string NoConverterMessage(std::string_view System) {
  return Formatted(Translate("no conversion between Windows-1250 and UTF-8 is available: %s"),
                   Terminated(System).c_str());
}

std::string NoWindows1250CharacterMessage(char Byte) {
  // The inner cast keeps the byte within 0 to 255. Where char is signed, 0x81 would otherwise
  // widen to a negative number and print as 0xFFFFFF81.
  return Formatted(Translate("the byte 0x%02X is no character in Windows-1250"),
                   static_cast<unsigned>(static_cast<unsigned char>(Byte)));
}

// The text of the TWriteError that TEncodingSink::Write throws when its conversion stops before
// the end of a run.
std::string NoWindows1250FormMessage() {
  return Translate("a character that Windows-1250 does not have");
}

// Names the option because an encoding not given is settled on a window of 256 bytes: a file can
// look like UTF-8 there and hold other bytes further on.
std::string NotUtf8Message() {
  return Translate("the text is not in UTF-8 (another encoding: the option --kodovani)");
}

std::string UnclosedQuoteMessage() {
  return Translate("the quotes are not closed");
}

// The case of 12"x, where the field began without a quote; "12"x, with text after the closing
// quote, belongs to AfterQuoteMessage.
std::string QuoteInFieldMessage() {
  return Translate("a quote inside a field that is not quoted");
}

std::string AfterQuoteMessage() {
  return Translate("after the closing quote only a separator or the end of the line may follow");
}

// The limit is TCsvReader::MaxRecordSize, 1 << 20 bytes, written out; changing the constant means
// changing this text and its translations.
std::string RecordTooLongMessage() {
  return Translate("the record is longer than 1 MiB");
}

std::string NoHeaderMessage() {
  return Translate("no header with the names of the columns");
}

std::string TwiceInHeaderMessage(std::string_view Column) {
  return Formatted(Translate("the column %s is in the header twice"), Terminated(Column).c_str());
}

std::string MissingColumnsMessage(const std::vector<std::string_view>& Missing,
                                  const std::vector<std::string_view>& Found) {
  // Limits the names listed from the file, whose first record may have any number of fields up to
  // the record limit. The missing columns are all listed.
  constexpr std::size_t Shown = 20;
  std::string MissingList, FoundList;
  for (std::size_t I = 0; I < Missing.size(); ++I)
    MissingList.append(I ? ", " : "").append(Missing[I]);
  // Each name found is put in quotes, so that an empty one or one with blanks at its ends can be
  // seen.
  for (std::size_t I = 0; I < Found.size() && I < Shown; ++I)
    FoundList.append(I ? ", \"" : "\"").append(Found[I]).append("\"");
  // With 25 columns, 20 names and the ellipsis appear; with exactly 20 there is no ellipsis.
  if (Found.size() > Shown)
    FoundList += ", …";
  return Formatted(Translate("the header lacks %s; it holds %s"), MissingList.c_str(),
                   FoundList.c_str());
}

std::string FieldCountMessage(std::size_t Count, std::size_t HeaderCount) {
  // The counts go in as text, so the format needs no conversion for std::size_t. 5 and 7 give: 5
  // fields, the header has 7.
  return Formatted(Translate("%s fields, the header has %s"), std::to_string(Count).c_str(),
                   std::to_string(HeaderCount).c_str());
}

std::string NoRowsMessage() {
  return Translate("no row under the header");
}

std::string SummaryMessage(long Rows, long Passed, long Failed, long Unjudged) {
  // All four counts are of type long, so the compiler cannot notice two of them swapped; their
  // order must match the format's labels. They are printed as given, with no check that the last
  // three add up to Rows.
  return Formatted(Translate("rows: %ld, passed: %ld, failed: %ld, without a verdict: %ld"), Rows,
                   Passed, Failed, Unjudged);
}
