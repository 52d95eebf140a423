#pragma once

// The base of our program windows: a fixed-size window with the window icon and a close button
// only, centred on the screen when first shown, with the keyboard of a dialog-style form. Its
// layout comes from a Qt Designer .ui whose top level is a QMainWindow: the controls lie on the
// central widget (the client area), a menu bar may lie above it. The .ui gives the design
// values as dynamic properties: "ClientWidth", "ClientHeight", "PixelsPerInch" (96 unless
// said) on the form, and "FontHeight" (pixels) on any widget whose font has its own height.

#include <QMainWindow>

class TForm : public QMainWindow {
  Q_OBJECT
  Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
  Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
  Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)

public:
  explicit TForm(QWidget* Parent = nullptr);

  // The client area: the controls' parent, what a printout of the window shows.
  QWidget* ClientArea() const { return centralWidget(); }

  // The design values, as the .ui gives them.
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetClientWidth(int Width) { FClientWidth = Width; }
  void SetClientHeight(int Height) { FClientHeight = Height; }
  void SetPixelsPerInch(int PixelsPerInch) { FPixelsPerInch = PixelsPerInch; }

signals:
  // The window has been closed, by whatever means; the program ends with it.
  void Closed();

protected:
  // Called by the window's constructor once the .ui is set up: scales the design to the screen
  // and fixes the window's size. Until then each font gets its scaled height as soon as the .ui
  // gives it, and with it the face that stands in for its family (Fonts.h); the widgets hear of
  // their new fonts only here, once.
  void Loaded();

  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  class TFontSetUp;

  TFontSetUp* FFontSetUp; // until Loaded
  int FClientWidth = 0;
  int FClientHeight = 0;
  int FPixelsPerInch = 96;
  bool FPlaced = false;
};
