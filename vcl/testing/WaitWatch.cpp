/*
 * A 50 ms timer asks the watched widget for repaints and samples the override cursor, while an
 * event filter stamps each paint that arrives, so a blocked event loop shows as a gap between
 * stamps.
 */
#include "vcl/testing/WaitWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

TWaitWatch::TWaitWatch(QWidget& Widget) : FWidget(Widget) {
  FWidget.installEventFilter(this);
  connect(&FTimer, &QTimer::timeout, this, [this] {
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    ++FAsks;
    FBusyAsks += Cursor && Cursor->shape() == Qt::WaitCursor;
    FWidget.update();
  });
  FClock.start();
  FTimer.start(50);
}

TWaitWatch::~TWaitWatch() {
  FWidget.removeEventFilter(this);
}

void TWaitWatch::Stop() {
  if (FEnd < 0)
    FEnd = FClock.elapsed();
  FTimer.stop();
}

qint64 TWaitWatch::LongestWithoutPaint() const {
  qint64 Longest = 0;
  qint64 Last = 0;
  for (const qint64 Paint : FPaints) {
    Longest = std::max(Longest, Paint - Last);
    Last = Paint;
  }
  // The tail counts too: paints at 40 and 90 with the end at 400 give 310.
  return std::max(Longest, Elapsed() - Last);
}

bool TWaitWatch::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == &FWidget && Event->type() == QEvent::Paint && FEnd < 0)
    FPaints.push_back(FClock.elapsed());
  return false;
}
