#pragma once

// A window icon drawn from one of our SVG pictures at each of the given pixel sizes.

#include <QIcon>
#include <QList>
#include <QString>

QIcon IconAtSizes(const QString& SvgFile, const QList<int>& Sizes);
