// The reference of the start-up benchmark: an empty Qt Widgets window of the client's size, which writes the
// same probe as the client (HALVOREN_BENCH_FIRST_FRAME: monotonic nanoseconds and resident KiB at the first
// painted frame) and quits.
//
// Built a second time with HALVOREN_BENCH_TEXT_FONT (a font file's path), the window registers that font and
// draws one line in it: the least a window whose first frame shows text pays, the system's font configuration
// and one bundled face, neither of which the empty window ever loads.

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#if defined(HALVOREN_BENCH_TEXT_FONT)
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#endif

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
#if defined(HALVOREN_BENCH_TEXT_FONT)
    QPainter painter(this);
    painter.setFont(QFont(QStringLiteral("Inter"), 24));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Halvoren"));
#endif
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
#if defined(HALVOREN_BENCH_TEXT_FONT)
  QFontDatabase::addApplicationFont(QStringLiteral(HALVOREN_BENCH_TEXT_FONT));
#endif
  ProbeWindow window;
  window.setWindowTitle(QStringLiteral("Halvoren"));
  window.move(10, 10);
  window.resize(1280, 800);
  window.show();
  return QApplication::exec();
}
