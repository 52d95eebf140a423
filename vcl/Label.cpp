/*
 * Leaves enabled labels to QLabel and draws disabled ones itself, from the label's text,
 * alignment, margin and wrapping.
 */
#include "vcl/Label.h"

#include <QPainter>

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {}

void TLabel::paintEvent(QPaintEvent* Event) {
  if (isEnabled()) {
    QLabel::paintEvent(Event);
    return;
  }
  QPainter Painter(this);
  const QRect Text = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  int Flags = static_cast<int>(alignment());
  if (wordWrap())
    Flags |= Qt::TextWordWrap;
  // The light copy goes first so that the dark one covers it where they overlap.
  Painter.setPen(palette().color(QPalette::Light));
  Painter.drawText(Text.translated(1, 1), Flags, text());
  Painter.setPen(palette().color(QPalette::Dark));
  Painter.drawText(Text, Flags, text());
}
