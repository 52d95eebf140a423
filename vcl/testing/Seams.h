#pragma once

// The layer's test seams, set for a scope: each puts back what it replaced when its scope ends,
// so that no answer or sound outlives the test that set it.

#include "vcl/Dialogs.h"
#include "vcl/Sound.h"

#include <utility>

template <class TValue, TValue (*Set)(TValue)> class TSeamScope {
public:
  explicit TSeamScope(TValue Value) : FPrevious(Set(std::move(Value))) {}
  ~TSeamScope() { Set(std::move(FPrevious)); }
  TSeamScope(const TSeamScope&) = delete;
  TSeamScope& operator=(const TSeamScope&) = delete;

private:
  TValue FPrevious;
};

// Each message dialog answered by the function given, while the scope lasts.
using TDialogAnswerScope = TSeamScope<TDialogAnswer, SetDialogAnswer>;
// Beep calls the function given instead of sounding, while the scope lasts.
using TBeepScope = TSeamScope<TBeepSound, SetBeepSound>;
