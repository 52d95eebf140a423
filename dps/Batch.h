#pragma once

#include "dps/ByteStream.h"

// The batch form of `tloustka`: reads CSV whose header names the columns dps, tl_cu, delka,
// sirka and napeti in any order (a missing one reads as an empty text, others pass through),
// evaluates each row as the window would, and writes every input column followed by
// tl_cu_pouzita, vysledek, verdikt and hlaseni (the row's warnings and fault, joined by " | ").
// A row with a fault has empty vysledek and verdikt. Line ends follow the header's.
//
// Throws TCsvError for input that cannot be read or parsed, a header naming one of the five
// columns twice, and a row whose number of fields differs from the header's; the rows before
// it have been appended to Out by then.
void EvaluateCsv(TByteSource& Source, TOutput& Out);
