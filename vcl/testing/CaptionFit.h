#pragma once

// Whether the captions of a window fit their controls with the fonts actually resolved on this
// machine, and the buttons' pictures their buttons: a face missing or substituted by a wider one
// cuts the texts of a fixed layout and pushes a picture out of its button.

#include <QStringList>
#include <QWidget>

// Each caption under Root that its control cannot show whole across, as "Name: "text" needs W px
// in Family, has R px"; empty when all fit.
QStringList CaptionsThatDoNotFit(const QWidget& Root);

// Each bitmap button under Root whose picture and caption, centred together, leave no pixel of
// the style's contents of the button free on either side, or whose picture reaches its frame
// above or below; empty when none. Buttons without a picture are not looked at.
QStringList PicturesWithoutMargins(const QWidget& Root);
