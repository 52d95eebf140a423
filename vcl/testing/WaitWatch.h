#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

class QWidget;

// Watches a window through a wait, such as a print's: asks a widget of it to repaint every
// 50 ms, notes when the paints come and whether the pointer is busy at each ask.
class TWaitWatch final : public QObject {
public:
  explicit TWaitWatch(QWidget& Widget);
  TWaitWatch(const TWaitWatch&) = delete;
  TWaitWatch& operator=(const TWaitWatch&) = delete;
  ~TWaitWatch() override;

  // Ends the watch, as when the wait ends with a dialog.
  void Stop();
  // Milliseconds from the watch's start to its end, or until now.
  qint64 Elapsed() const { return FEnd >= 0 ? FEnd : FClock.elapsed(); }
  int Paints() const { return int(FPaints.size()); }
  // The longest stretch without a paint, in milliseconds, from the start to the end.
  qint64 LongestWithoutPaint() const;
  // Whether the pointer was busy at every ask, and there was one.
  bool BusyThroughout() const { return FAsks > 0 && FBusyAsks == FAsks; }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget& FWidget;
  QElapsedTimer FClock;
  QTimer FTimer;
  qint64 FEnd = -1;
  std::vector<qint64> FPaints;
  int FAsks = 0;
  int FBusyAsks = 0;
};
