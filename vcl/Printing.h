#pragma once

#include "vcl/PrinterSeam.h"

class QWidget;

// Prints the picture of a form's client area, as it looks now, on one page of the default
// printer: at the top-left corner of the printable area and at its on-screen size in inches.
// No dialog is shown and the job has no title. Until the print has ended, confirmed or failed,
// within one deadline, the pointer is busy and no window takes input; the windows go on
// painting. Throws std::runtime_error with the message for the error box when there is no
// default printer, when the printer cannot be opened for drawing or refuses the job, when the
// print service does not answer in time, or while an earlier print has not ended; nothing is
// printed then and no job stays open.
void PrintFormClientArea(QWidget& ClientArea, TPrinterSeam& Printers = SystemPrinters());
