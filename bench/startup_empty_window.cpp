// The reference of the start-up benchmark: an empty Qt Widgets window of the client's size, which writes the
// same probe as the client (HALVOREN_BENCH_FIRST_FRAME: monotonic nanoseconds and resident KiB at the first
// painted frame) and quits.

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <chrono>

namespace {

qint64 residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

class ProbeWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, this, [] {
      const qint64 nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
      QFile out(qEnvironmentVariable("HALVOREN_BENCH_FIRST_FRAME"));
      if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(QByteArray::number(nanos) + ' ' + QByteArray::number(residentKib()) + '\n');
      }
      QCoreApplication::quit();
    });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ProbeWindow window;
  window.setWindowTitle(QStringLiteral("Halvoren"));
  window.move(10, 10);
  window.resize(1280, 800);
  window.show();
  return QApplication::exec();
}
