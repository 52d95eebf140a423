#pragma once

// What the printer modules of both platforms share: a print marked as spooling for as long as it
// lasts, however it ends, and the one instance the module's entry hands out.

#include "vcl/PrinterSeam.h"

class TModulePrinters : public TPrinterSeam {
public:
  bool Spooling() final { return FSpooling || StillSpooling(); }
  TPrintOutcome PrintPage(const TPagePicture& Page) final {
    const TSpoolingScope Spooling(FSpooling);
    return Print(Page);
  }

protected:
  // The print itself, by the platform's own means.
  virtual TPrintOutcome Print(const TPagePicture& Page) = 0;
  // Whether an earlier print still holds the print service after its PrintPage has ended.
  virtual bool StillSpooling() { return false; }

private:
  class TSpoolingScope {
  public:
    explicit TSpoolingScope(bool& Spooling) : FSpooling(Spooling) { FSpooling = true; }
    ~TSpoolingScope() { FSpooling = false; }
    TSpoolingScope(const TSpoolingScope&) = delete;
    TSpoolingScope& operator=(const TSpoolingScope&) = delete;

  private:
    bool& FSpooling;
  };

  bool FSpooling = false;
};

// The module's printers, defined by each platform's module; its entry, VclSystemPrinters,
// hands them out (ModuleEntry.cpp).
TModulePrinters& ModulePrinters();
