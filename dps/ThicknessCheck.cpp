/*
 * Runs one thickness evaluation and turns the outcome into text. CheckThickness fills a
 * TThicknessCheck from the evaluation's callbacks and its fault, then has NameWarnings read the
 * numbers again, since a warning arrives without its field. ThicknessLine and ThicknessJson only
 * read the filled check, so CheckThickness must come first.
 */
#include "dps/ThicknessCheck.h"

#include "dps/Text.h"

std::string_view TThicknessCheck::ResultText() const {
  return Result ? TrimBlanks(Result->ResultText) : std::string_view();
}

// Both lists are indexed by the same I, so Warned must be as long as Warnings; at() throws
// std::out_of_range otherwise.
std::string TThicknessCheck::NamedWarning(std::size_t I) const {
  return std::string(Warned.at(I)) + ": " + Warnings.at(I);
}

namespace {

// Finds the field of each warning: the evaluation reads the four numbers in this order, with
// ReadNumber, and warns once for each that is not a number, until a fault stops it.
void NameWarnings(const TThicknessTexts& Texts, TThicknessCheck& Check) {
  // The nominal is taken from NominalUsed, not Texts.Nominal: after a known board's replacement
  // that is the text evaluated.
  const std::pair<std::string_view, const std::string*> Fields[] = {{"delka", &Texts.Length},
                                                                    {"sirka", &Texts.Width},
                                                                    {"napeti", &Texts.Voltage},
                                                                    {"tl_cu", &Check.NominalUsed}};
  for (const auto& [Name, Text] : Fields) {
    // With "100", "", "49.1", "35" the single warning is matched at sirka, so napeti is not read
    // again.
    if (Check.Warned.size() == Check.Warnings.size())
      return;
    bool NotANumber = false;
    try {
      ReadNumber(*Text, [&NotANumber](const std::string&) { NotANumber = true; });
    } catch (const TFloatFault&) {
      return;
    }
    if (NotANumber)
      Check.Warned.push_back(Name);
  }
}

} // namespace

void CheckThickness(const TThicknessTexts& Texts, TThicknessCheck& Check) {
  // Set before the evaluation, so the given nominal stands unless the callback replaces it.
  Check.NominalUsed = Texts.Nominal;
  Check.Warnings.clear();
  Check.Warned.clear();
  Check.Fault.reset();
  Check.Result.reset();
  try {
    Check.Result = EvaluateThickness(
        Texts, [&Check](const std::string& Message) { Check.Warnings.push_back(Message); },
        [&Check](const std::string& Text) { Check.NominalUsed = Text; });
  } catch (const TFloatFault& Fault) {
    // Warnings received before the fault stay; Result stays empty because its assignment was not
    // reached.
    Check.Fault = Fault.what();
  }
  if (!Check.Warnings.empty())
    NameWarnings(Texts, Check);
}

std::string ThicknessLine(const TThicknessCheck& Check) {
  std::string Line(Check.ResultText());
  if (const auto Verdict = Check.Verdict()) {
    Line += '\t';
    Line += VerdictText(*Verdict);
  }
  return Line;
}

std::string ThicknessJson(const TThicknessTexts& Texts, const TThicknessCheck& Check) {
  std::string Json = "{";
  const auto Field = [&Json](const char* Name, std::string_view Text) {
    // Json holds only the opening brace at the first field, which therefore gets no comma. Null
    // writes its comma unconditionally and so must follow a Field.
    if (Json.size() > 1)
      Json += ',';
    AppendJsonString(Json, Name);
    Json += ':';
    AppendJsonString(Json, Text);
  };
  const auto Null = [&Json](const char* Name) {
    Json += ',';
    AppendJsonString(Json, Name);
    Json += ":null";
  };
  Field("dps", Texts.Board);
  Field("tl_cu", Texts.Nominal);
  Field("delka", Texts.Length);
  Field("sirka", Texts.Width);
  Field("napeti", Texts.Voltage);
  Field("tl_cu_pouzita", Check.NominalUsed);
  if (Check.Result) {
    Field("vysledek", Check.ResultText());
    Json += ",\"tloustka_um\":" + ShortestDecimal(Check.Result->Thickness);
  } else {
    Null("vysledek");
    Null("tloustka_um");
  }
  if (const auto Verdict = Check.Verdict())
    Field("verdikt", VerdictText(*Verdict));
  else
    Null("verdikt");
  Json += ",\"varovani\":[";
  for (std::size_t I = 0; I < Check.Warnings.size(); ++I) {
    if (I)
      Json += ',';
    AppendJsonString(Json, Check.NamedWarning(I));
  }
  Json += ']';
  if (Check.Fault)
    Field("chyba", *Check.Fault);
  else
    Null("chyba");
  Json += '}';
  return Json;
}
