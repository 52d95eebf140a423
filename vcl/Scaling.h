#pragma once

// A form's layout is stored at the pixel density it was designed at; when the form is created it
// is scaled to the screen by the ratio of the standard text height there to the one at design
// time (13/16 for a form designed at 120 pixels per inch shown at 96). Font heights are stored as
// pixels at design density in the dynamic property "FontHeight" and scaled alike.

class QWidget;

// Number * Numerator / Denominator, rounded to the nearest whole number, halves away from zero.
int MulDiv(int Number, int Numerator, int Denominator);

// The height of the standard system text at a pixel density: 13 at 96 pixels per inch.
int StandardTextHeight(int PixelsPerInch);

struct TScale {
  int Numerator = 1;
  int Denominator = 1;

  int Apply(int Value) const { return MulDiv(Value, Numerator, Denominator); }
};

// The scale from a layout designed at DesignPixelsPerInch to a screen of ScreenPixelsPerInch.
TScale ScaleBetween(int DesignPixelsPerInch, int ScreenPixelsPerInch);

// Scales the position and size of every control below Client; Client itself is left to its form.
void ScaleControls(QWidget* Client, TScale Scale);

// Gives Widget, when it has a "FontHeight", its scaled pixel height; the rest of its font stays.
void ApplyFontHeight(QWidget* Widget, TScale Scale);

// Gives Root and every widget below it that has a "FontHeight" its scaled pixel height.
void ApplyFontHeights(QWidget* Root, TScale Scale);
