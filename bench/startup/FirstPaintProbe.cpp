// Linked into a copy of a program built for the start-up benchmark: when the first top-level
// window has been painted, prints the monotonic clock in nanoseconds and ends the process, so the
// benchmark can take the time from its own spawn to the first frame and the child's peak memory.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class TFirstPaint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !FSeen) {
      auto* Widget = qobject_cast<QWidget*>(Watched);
      if (Widget && Widget->isWindow()) {
        FSeen = true;
        // Runs after this paint has been delivered and the frame flushed.
        QTimer::singleShot(0, [] {
          timespec Now{};
          clock_gettime(CLOCK_MONOTONIC, &Now);
          std::printf("%lld\n", static_cast<long long>(Now.tv_sec) * 1000000000LL + Now.tv_nsec);
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

private:
  bool FSeen = false;
};

void InstallProbe() {
  QCoreApplication::instance()->installEventFilter(new TFirstPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
