#pragma once

#include "dps/ByteStream.h"
#include "dps/Encoding.h"

// How a CSV file is written; what is not given is taken from the file.
struct TCsvFormat {
  char Separator = 0;   // ',', ';' or '\t'; 0: found on the header line
  char DecimalMark = 0; // '.' or ','; 0: ',' with ';' as the separator, else '.'
  TEncoding Encoding = TEncoding::Unknown;
};

struct TBatchOptions {
  TCsvFormat Format;
  bool Json = false; // JSON Lines, one object of the single --json for each row, in UTF-8
};

// The rows evaluated so far; the rest of Rows had no verdict.
struct TBatchCounts {
  long Rows = 0, Passed = 0, Failed = 0;
};

// The batch form of `tloustka`: reads CSV whose header names the columns tl_cu, delka, sirka,
// napeti and optionally dps (or the window's labels "tl. Cu", "Délka", "Šířka", "Napětí", "DPS";
// any case, blanks around), in any order, others passing through; evaluates each row as the
// window would; writes every input column followed by tl_cu_pouzita, vysledek, verdikt and
// hlaseni (the row's named warnings and its fault, joined by " | "). A row with a warning has no
// verdikt, one with a fault no vysledek either. The output has the input's separator, encoding,
// byte order mark and the header's line end; in the decimal-comma form the number columns are
// read, and tl_cu_pouzita and vysledek written, with a comma where the window has its period.
// Counts is kept up to date row by row.
//
// Throws TCsvError for input that cannot be read or parsed, a header that lacks a required
// column (before anything is written) or names one twice, and a row whose number of fields
// differs from the header's; what the rows before it gave has been written to Sink by then.
// Throws TWriteError when Sink does.
void EvaluateCsv(TByteSource& Source, TByteSink& Sink, const TBatchOptions& Options,
                 TBatchCounts& Counts);
