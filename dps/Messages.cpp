#include "dps/Messages.h"

#include "dps/CurrentStep.h"

#include <cstdio>

std::string HelpText() {
  return "Použití:\n"
         "  dps proud [--json] SIRKA TLOUSTKA OTEPLENI\n"
         "  dps tloustka [--json] [--dps ID] [--tl-cu T] DELKA SIRKA NAPETI\n"
         "  dps tloustka --csv [--json] [--oddelovac S] [--desetinna D] [--kodovani K]\n"
         "               [SOUBOR]\n"
         "  dps [proud | tloustka] --help\n"
         "  dps --version\n"
         "\n"
         "proud     dovolený proud spoje z tabulky, jak jej ukazuje Ampella.\n"
         "          SIRKA v mm:\n"
         "            " +
         AllowedSteps(TAxis::Width) +
         "\n"
         "          TLOUSTKA v µm:\n"
         "            " +
         AllowedSteps(TAxis::Thickness) +
         "\n"
         "          OTEPLENI v °C:\n"
         "            " +
         AllowedSteps(TAxis::Rise) +
         "\n"
         "tloustka  tloušťka mědi z úbytku napětí při proudu 1 A, jak ji počítá Cuprilo:\n"
         "          DELKA a SIRKA spoje v mm, NAPETI (úbytek) v mV, --dps označení\n"
         "          desky, --tl-cu jmenovitá tloušťka mědi v µm.\n"
         "          Vypíše výsledek v µm, tabulátor a Vyhovuje nebo Nevyhovuje.\n"
         "          Varování (pole, které není číslo) a chybu výpočtu vypíše na\n"
         "          standardní chybový výstup; po varování vypíše jen výsledek.\n"
         "  --csv          čte CSV se sloupci tl_cu, delka, sirka, napeti a dps\n"
         "                 (nebo tl. Cu, Délka, Šířka, Napětí, DPS) ze SOUBORU nebo\n"
         "                 ze standardního vstupu (bez SOUBORU nebo -) a vypíše CSV\n"
         "                 téhož tvaru se sloupci navíc tl_cu_pouzita, vysledek,\n"
         "                 verdikt, hlaseni; souhrn na standardní chybový výstup.\n"
         "  --oddelovac S  oddělovač polí: , ; nebo tab (bez volby podle záhlaví)\n"
         "  --desetinna D  desetinná carka nebo tecka v číslech (bez volby čárka\n"
         "                 s oddělovačem ; a tečka s ostatními)\n"
         "  --kodovani K   utf-8 nebo windows-1250 (bez volby podle obsahu souboru)\n"
         "  --json         vypíše objekt JSON místo řádku textu; s --csv jeden\n"
         "                 na každý řádek souboru (JSON Lines)\n"
         "\n"
         "Návratový kód: 0 vyhovuje (proud: nalezeno; --csv: vyhověly všechny řádky),\n"
         "1 nevyhovuje (--csv: některý řádek nevyhověl), 2 varování, chyba výpočtu,\n"
         "chybný argument, soubor nebo ztracený výstup. Více v man dps.\n";
}

std::string HelpHint() {
  return "Nápověda: dps --help";
}

std::string NoSubcommandMessage() {
  return "chybí podpříkaz: proud nebo tloustka";
}

std::string UnknownSubcommandMessage(std::string_view Name) {
  return "neznámý podpříkaz " + std::string(Name);
}

std::string UnknownOptionMessage(std::string_view Option) {
  return "neznámá volba " + std::string(Option);
}

std::string OptionNeedsValueMessage(std::string_view Option) {
  return "volba " + std::string(Option) + " potřebuje hodnotu";
}

std::string BadOptionValueMessage(std::string_view Option, std::string_view Value,
                                  std::string_view Allowed) {
  return "volba " + std::string(Option) + " nebere \"" + std::string(Value) +
         "\"; bere jednu z hodnot: " + std::string(Allowed);
}

std::string AloneOptionMessage(std::string_view Option) {
  return "volba " + std::string(Option) + " nebere další argumenty";
}

std::string NotUtf8ArgumentMessage() {
  return "argument není text v kódování UTF-8";
}

std::string CurrentArgumentsMessage() {
  return "proud potřebuje SIRKA TLOUSTKA OTEPLENI";
}

std::string ThicknessArgumentsMessage() {
  return "tloustka potřebuje DELKA SIRKA NAPETI";
}

std::string BatchArgumentsMessage() {
  return "tloustka --csv bere jen SOUBOR";
}

std::string FormatWithoutBatchMessage() {
  return "volby --oddelovac, --desetinna a --kodovani patří k --csv";
}

std::string StepNotInTableMessage(std::string_view Axis, std::string_view Text,
                                  std::string_view Unit, std::string_view Allowed) {
  return std::string(Axis) + " \"" + std::string(Text) + "\" není v tabulce; je jedna z (" +
         std::string(Unit) + "): " + std::string(Allowed);
}

std::string FileName(std::string_view Name) {
  if (Name == "-")
    return "standardní vstup";
  return Name.empty() ? "\"\"" : std::string(Name);
}

std::string LineMessage(std::string_view File, long Line, std::string_view Message) {
  return std::string(File) + ", řádek " + std::to_string(Line) + ": " + std::string(Message);
}

std::string StandardOutputName() {
  return "standardní výstup";
}

std::string ReadErrorMessage(std::string_view System) {
  return "chyba čtení: " + std::string(System);
}

std::string WriteErrorMessage(std::string_view System) {
  return "chyba zápisu: " + std::string(System);
}

std::string NoConverterMessage(std::string_view System) {
  return "převod mezi Windows-1250 a UTF-8 není k dispozici: " + std::string(System);
}

std::string NoWindows1250CharacterMessage(char Byte) {
  char Hex[8];
  std::snprintf(Hex, sizeof Hex, "0x%02X", static_cast<unsigned char>(Byte));
  return "bajt " + std::string(Hex) + " není ve Windows-1250 žádný znak";
}

std::string NoWindows1250FormMessage() {
  return "znak, který Windows-1250 nemá";
}

std::string NotUtf8Message() {
  return "text není v kódování UTF-8 (jiné kódování: volba --kodovani)";
}

std::string UnclosedQuoteMessage() {
  return "uvozovky nejsou uzavřeny";
}

std::string QuoteInFieldMessage() {
  return "uvozovky uvnitř pole, které v nich není";
}

std::string AfterQuoteMessage() {
  return "za uzavíracími uvozovkami smí být jen oddělovač nebo konec řádku";
}

std::string RecordTooLongMessage() {
  return "záznam je delší než 1 MiB";
}

std::string NoHeaderMessage() {
  return "chybí záhlaví se jmény sloupců";
}

std::string TwiceInHeaderMessage(std::string_view Column) {
  return "sloupec " + std::string(Column) + " je v záhlaví dvakrát";
}

std::string MissingColumnsMessage(const std::vector<std::string_view>& Missing,
                                  const std::vector<std::string_view>& Found) {
  constexpr std::size_t Shown = 20;
  std::string Message = "v záhlaví chybí ";
  for (std::size_t I = 0; I < Missing.size(); ++I)
    Message.append(I ? ", " : "").append(Missing[I]);
  Message += "; je v něm ";
  for (std::size_t I = 0; I < Found.size() && I < Shown; ++I)
    Message.append(I ? ", \"" : "\"").append(Found[I]).append("\"");
  if (Found.size() > Shown)
    Message += ", …";
  return Message;
}

std::string FieldCountMessage(std::size_t Count, std::size_t HeaderCount) {
  return "počet polí je " + std::to_string(Count) + ", v záhlaví " + std::to_string(HeaderCount);
}

std::string NoRowsMessage() {
  return "pod záhlavím není žádný řádek";
}

std::string SummaryMessage(long Rows, long Passed, long Failed, long Unjudged) {
  return "řádky: " + std::to_string(Rows) + ", vyhovuje: " + std::to_string(Passed) +
         ", nevyhovuje: " + std::to_string(Failed) + ", bez verdiktu: " + std::to_string(Unjudged);
}
