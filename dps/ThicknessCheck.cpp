#include "dps/ThicknessCheck.h"

#include "dps/Text.h"

std::string_view TThicknessCheck::ResultText() const {
  return Result ? TrimBlanks(Result->ResultText) : std::string_view();
}

void CheckThickness(const TThicknessTexts& Texts, TThicknessCheck& Check) {
  Check.NominalUsed = Texts.Nominal;
  Check.Warnings.clear();
  Check.Fault.reset();
  Check.Result.reset();
  try {
    Check.Result = EvaluateThickness(
        Texts, [&Check](const std::string& Message) { Check.Warnings.push_back(Message); },
        [&Check](const std::string& Text) { Check.NominalUsed = Text; });
  } catch (const TFloatFault& Fault) {
    Check.Fault = Fault.what();
  }
}

std::string ThicknessLine(const TThicknessCheck& Check) {
  std::string Line(Check.ResultText());
  Line += '\t';
  Line += VerdictText(Check.Result.value().Verdict);
  return Line;
}

std::string ThicknessJson(const TThicknessTexts& Texts, const TThicknessCheck& Check) {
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
    Field("verdikt", VerdictText(Check.Result->Verdict));
  } else {
    Null("vysledek");
    Null("tloustka_um");
    Null("verdikt");
  }
  Json += ",\"varovani\":[";
  for (std::size_t I = 0; I < Check.Warnings.size(); ++I) {
    if (I)
      Json += ',';
    AppendJsonString(Json, Check.Warnings[I]);
  }
  Json += ']';
  if (Check.Fault)
    Field("chyba", *Check.Fault);
  else
    Null("chyba");
  Json += '}';
  return Json;
}
