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

// A field's name in hlaseni and in JSON.
std::string_view FieldName(TThicknessField Field) {
  switch (Field) {
  case TThicknessField::Length:
    return "delka";
  case TThicknessField::Width:
    return "sirka";
  case TThicknessField::Voltage:
    return "napeti";
  case TThicknessField::Nominal:
    return "tl_cu";
  }
  return {};
}

} // namespace

void CheckThickness(const TThicknessTexts& Texts, TThicknessCheck& Check) {
  Check.NominalUsed = Texts.Nominal;
  Check.Warnings.clear();
  Check.Warned.clear();
  Check.Fault.reset();
  Check.Result.reset();
  try {
    Check.Result = EvaluateThickness(
        Texts,
        [&Check](const TFieldWarning& Warning) {
          Check.Warnings.push_back(Warning.Message);
          Check.Warned.push_back(FieldName(Warning.Field));
        },
        [&Check](const std::string& Text) { Check.NominalUsed = Text; });
  } catch (const TFloatFault& Fault) {
    Check.Fault = Fault.what();
  }
}

std::string ThicknessLine(const TThicknessCheck& Check) {
  std::string Line(Check.ResultText());
  if (const auto Verdict = Check.Verdict()) {
    Line += '\t';
    Line += VerdictText(*Verdict);
  }
  return Line;
}

std::string ThicknessJson(const TGivenTexts& Texts, const TThicknessCheck& Check) {
  std::string Json = "{";
  const auto Field = [&Json](const char* Name, std::string_view Text) {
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
