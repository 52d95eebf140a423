#pragma once

#include "cuprilo/core/Thickness.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The `tloustka` subcommand: one evaluation on five texts, exactly as the window makes it,
// with its warnings and fault collected instead of shown in dialogs.
struct TThicknessCheck {
  std::string NominalUsed;                // the nominal text after a known-board replacement
  std::vector<std::string> Warnings;      // in the order the window shows them
  std::vector<std::string_view> Warned;   // the field of each warning: delka, sirka, napeti, tl_cu
  std::optional<std::string> Fault;       // the error box's message, without its final period
  std::optional<TThicknessResult> Result; // absent after a fault

  // The result text without its blanks, as the result field reads.
  std::string_view ResultText() const;
  // The verdict of an evaluation without a warning or a fault: a field read as 0 for not being
  // a number was not measured. (A known board's nominal is no warning.)
  std::optional<TVerdict> Verdict() const {
    return Result && Warnings.empty() ? std::optional(Result->Verdict) : std::nullopt;
  }
  // Warning I with its field: "napeti: Vstupní parametr není číslo".
  std::string NamedWarning(std::size_t I) const;
};

// Fills Check anew; its storage is reused, so a batch of rows allocates little.
void CheckThickness(const TThicknessTexts& Texts, TThicknessCheck& Check);

// "42.05\tVyhovuje", or "42.05" alone without a verdict: the line of a single evaluation (not for
// a fault).
std::string ThicknessLine(const TThicknessCheck& Check);

// The five texts as they were given: a TThicknessTexts's, or a file's own fields in a batch.
struct TGivenTexts {
  std::string_view Board, Nominal, Length, Width, Voltage;
};

// One JSON object on one line: the five texts, tl_cu_pouzita, vysledek, tloustka_um, verdikt
// (null without one), varovani (an array of the named warnings) and chyba (the fault's message or
// null).
std::string ThicknessJson(const TGivenTexts& Texts, const TThicknessCheck& Check);
inline std::string ThicknessJson(const TThicknessTexts& Texts, const TThicknessCheck& Check) {
  return ThicknessJson(
      TGivenTexts{Texts.Board, Texts.Nominal, Texts.Length, Texts.Width, Texts.Voltage}, Check);
}
