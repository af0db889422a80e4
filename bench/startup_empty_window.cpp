// The reference of the start-up benchmark: an empty Qt Widgets window of the client's size, which writes the
// same probe as the client (HALVOREN_BENCH_FIRST_FRAME: monotonic nanoseconds and resident KiB at the first
// painted frame) and quits.
//
// Built a second time with HALVOREN_BENCH_TEXT_FONT (a font file's path), the window registers that font and
// draws one line in it: the least a window whose first frame shows text pays, the system's font configuration
// and one bundled face, neither of which the empty window ever loads.
//
// Built a third time with HALVOREN_BENCH_FACES_DIR (the bundled fonts' folder), the window registers the
// client's Inter and icon faces and draws short texts in each face and size that the client's signed-in
// first screen draws (the home with the chat list): what that screen's texts cost before any of the client's
// own work, the floor of BM_StartupSignedInChats's text.

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#if defined(HALVOREN_BENCH_TEXT_FONT) || defined(HALVOREN_BENCH_FACES_DIR)
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#endif
#if defined(HALVOREN_BENCH_FACES_DIR)
#include <QtCore/QDir>
#endif

#include <chrono>
#include <iterator>

namespace {

qint64 residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

#if defined(HALVOREN_BENCH_FACES_DIR)
// The faces of the client's signed-in first screen, in the order it first draws them, and how many short
// texts of each it draws about (rail, top bar, the chat rows in view, the empty detail pane).
struct Face {
  const char* family;
  int pixelSize;
  QFont::Weight weight;
  int texts;
};
constexpr Face kFirstScreenFaces[] = {
    {"Inter", 40, QFont::Medium, 1},    {"Inter", 11, QFont::Normal, 8},
    {"Inter", 17, QFont::Normal, 2},    {"Inter", 15, QFont::Normal, 7},
    {"Inter", 16, QFont::Normal, 2},    {"Inter", 10, QFont::Medium, 8},
    {"Inter", 10, QFont::Bold, 6},      {"Inter", 15, QFont::DemiBold, 7},
    {"Inter", 13, QFont::Normal, 7},    {"Inter", 20, QFont::DemiBold, 1},
    {"Inter", 11, QFont::DemiBold, 3},  {"Inter", 17, QFont::Medium, 1},
    {"Inter", 13, QFont::Medium, 1},    {"Inter", 17, QFont::DemiBold, 1},
    {"Inter", 12, QFont::Normal, 7},    {"Inter", 11, QFont::Bold, 4},
    {"Inter", 9, QFont::Bold, 2},       {"Inter", 10, QFont::Black, 2},
    {"Phosphor", 26, QFont::Normal, 8}, {"Phosphor-Fill", 26, QFont::Normal, 1},
    {"Phosphor", 12, QFont::Normal, 4}, {"Phosphor", 22, QFont::Normal, 3},
    {"Phosphor", 24, QFont::Normal, 3}, {"Phosphor", 20, QFont::Normal, 4},
    {"Phosphor", 48, QFont::Normal, 1}, {"Phosphor", 16, QFont::Normal, 2},
};
constexpr const char* kTexts[] = {"Sunday worship team",
                                  "You: see you at ten",
                                  "12:45",
                                  "Youth ministry",
                                  "Привет, как дела?",
                                  "3",
                                  "Chats"};

void paintFirstScreenFaces(QPainter& painter) {
  int line = 0;
  int count = 0;
  for (const Face& face : kFirstScreenFaces) {
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(face.pixelSize);
    font.setWeight(face.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    const bool icons = face.family[0] == 'P';
    for (int i = 0; i < face.texts; ++i, ++count) {
      // Icons by their private-use code points, the texts in turn.
      const QString text = icons ? QString(QChar(0xE000 + (17 * count) % 1500))
                                 : QString::fromUtf8(kTexts[count % std::size(kTexts)]);
      painter.drawText(QPoint(10 + (count % 5) * 250, 10 + line * 20 + face.pixelSize), text);
      if (count % 5 == 4) ++line;
    }
  }
}
#endif

class ProbeWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
#if defined(HALVOREN_BENCH_TEXT_FONT)
    QPainter painter(this);
    // Unhinted, as the client draws its texts.
    QFont font(QStringLiteral("Inter"), 24);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Halvoren"));
#elif defined(HALVOREN_BENCH_FACES_DIR)
    QPainter painter(this);
    paintFirstScreenFaces(painter);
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
#elif defined(HALVOREN_BENCH_FACES_DIR)
  const QDir fonts(QStringLiteral(HALVOREN_BENCH_FACES_DIR));
  for (const QString& file :
       fonts.entryList({QStringLiteral("Inter-*.ttf"), QStringLiteral("Phosphor*.ttf")}))
    QFontDatabase::addApplicationFont(fonts.filePath(file));
#endif
  ProbeWindow window;
  window.setWindowTitle(QStringLiteral("Halvoren"));
  window.move(10, 10);
  window.resize(1280, 800);
  window.show();
  return QApplication::exec();
}
