#pragma once

#include "vcl/PrinterSeam.h"

class QWidget;

// Prints the picture of a form's client area, as it looks now, on one page of the default
// printer: at the top-left corner of the printable area and at its on-screen size in inches.
// No dialog is shown and the job has no title. Throws std::runtime_error with the message for
// the error box when there is no default printer, when the printer cannot be opened for drawing
// or while an earlier job is still being spooled; nothing is printed then and no job stays open.
void PrintFormClientArea(QWidget& ClientArea, TPrinterSeam& Printers = SystemPrinters());
