// ChatRowRuns: the one-line runs of the chats list's rows (a title, a preview, a time), each cut with "…" to
// its room and shaped once, then drawn again from the kept layout while its text, font and room stay the
// same. A busy chat repaints the list for every message it takes in, and cutting and shaping every visible
// row's runs again each time was most of that repaint.
//
//   ChatRowRuns runs;                                          // a member of the rows' model
//   x = runs.draw(p, x, baseline, right, title, titleFont, k.labelPrimary);
//   const double w = runs.width(time, previewFont);
//
// UI thread only (fonts). At most a few hundred runs are kept; past that all are forgotten at once.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <memory>

class QPainter;
class QTextLayout;

namespace halvoren {

class ChatRowRuns {
 public:
  ChatRowRuns();
  ~ChatRowRuns();
  ChatRowRuns(const ChatRowRuns&) = delete;
  ChatRowRuns& operator=(const ChatRowRuns&) = delete;

  // Draws `text` on one line from `x` at `baseline`, cut with "…" at `right`; returns where it ends.
  double draw(QPainter& p, double x, double baseline, double right, const QString& text, const QFont& font,
              const QColor& color);
  // The width of `text` on one line, uncut.
  double width(const QString& text, const QFont& font);
  qsizetype kept() const { return runs_.size(); }

 private:
  struct Key {
    QString text;
    QFont font;
    double room = 0;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.text, key.font, key.room); }
  struct Run {
    std::shared_ptr<QTextLayout> layout;
    double ascent = 0;
    double width = 0;
  };

  // `room` negative: the text uncut.
  const Run& runOf(const QString& text, const QFont& font, double room);

  QHash<Key, Run> runs_;
};

}  // namespace halvoren
