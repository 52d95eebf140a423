#pragma once

// Cuprilo's one window: the board, its nominal copper thickness and the three measurements go
// in; "Počitat" shows the copper thickness and the verdict, "Nový" clears, "Close" ends the
// program, "Tísk" prints the window on the default printer. The four picture buttons change
// their pictures while held down.

#include "vcl/Form.h"

#include <QPoint>
#include <memory>

class QTimer;
class TBitmap;
class TPopupMenu;
class TPrinterSeam;

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
  Q_OBJECT

public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  // The printers "Tísk" prints on, the system's unless a test stands in for them.
  void SetPrinters(TPrinterSeam& Printers) { FPrinters = &Printers; }

private:
  std::unique_ptr<Ui::TForm1> FUi;
  TPopupMenu* PopupMenu1;
  QTimer* Timer1;
  TPrinterSeam* FPrinters;

  // The button pictures shown while a button is held down and after it is released, read from
  // the working directory when the window is created.
  std::unique_ptr<TBitmap> FDoorShut, FDoorOpen, FPrint, FPrinter, FBulbOn, FCalc, FClear, FKos;

  void FormCreate();
  void FormDestroy();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Timer1Timer();
  void Jaknato1Click();

  void BitBtn1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn3MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn3MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn4MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
  void BitBtn4MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
};
