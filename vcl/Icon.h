#pragma once

// A window icon from one of our drawings, rendered when the program was built to
// "<Stem>-<size>.png" at each of the given sizes and at twice each (for screens of double density).

#include <QIcon>
#include <QList>
#include <QString>

QIcon IconFromPictures(const QString& Stem, const QList<int>& Sizes);
