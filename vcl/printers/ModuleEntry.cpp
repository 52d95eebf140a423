#include "vcl/printers/ModulePrinters.h"

// The entry Printing.cpp looks the module up by.
extern "C" Q_DECL_EXPORT TPrinterSeam* VclSystemPrinters() {
  return &ModulePrinters();
}
