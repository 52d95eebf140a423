#pragma once

// Whether the captions of a window fit their controls with the fonts actually resolved on this
// machine: a face missing or substituted by a wider one cuts the texts of a fixed layout.

#include <QStringList>
#include <QWidget>

// Each caption under Root that its control cannot show whole across, as "Name: "text" needs W px
// in Family, has R px"; empty when all fit.
QStringList CaptionsThatDoNotFit(const QWidget& Root);
