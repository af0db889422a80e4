// MessageTextSpans: a message text as painted spans — plain runs, links and mentions in the accent colour
// (mentions semibold, shown by the member's name), emoji runs in the colour emoji font — laid out once per
// width and hit-tested by position.
//
//   MessageTextSpans text(u"ask @anna at https://x.org"_s, names);   // names: handle → display name
//   text.layOut(maxWidth, kitFont(view, TextStyles::body), /*trailingReserve*/ 64);
//   text.paint(painter, origin, colors.textPrimary, colors.accent, selection);
//   text.partAt(pos);   // "link:https://x.org", "mention:anna" or empty
//
// Mentions are recognised only for handles in the names map, never inside a link. The trailing reserve is
// room kept free at the end of the last line (the meta row lies there); when the last line has no room left
// the text grows by one line. UI thread only (fonts).
#pragma once

#include "app/features/chat/domain/text/message_text_token.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtGui/QTextLayout>

#include <memory>
#include <optional>
#include <utility>

class QPainter;

namespace halvoren {

// The family list of emoji runs: the colour emoji faces first, then the text's own family.
QStringList emojiFontFamilies(const QString& textFamily);

// The text as shown (mentions by name, links by their display text): what a selection copies.
QString messageShownText(const QString& text, const QHash<QString, QString>& names);

class MessageTextSpans {
 public:
  MessageTextSpans(const QString& text, const QHash<QString, QString>& mentionNames);

  bool isEmpty() const { return shown_.isEmpty(); }
  const QString& shownText() const { return shown_; }
  const QList<MessageTextToken>& tokens() const { return tokens_; }

  // Lays the text out within `maxWidth`; the size it takes (the reserve counted on the last line).
  QSizeF layOut(double maxWidth, const QFont& font, double trailingReserve = 0, int maxLines = 0);
  QSizeF size() const { return size_; }
  void paint(QPainter& painter, QPointF origin, const QColor& text, const QColor& accent,
             std::optional<std::pair<int, int>> selection = std::nullopt,
             const QColor& selectionFill = QColor()) const;
  // The link or mention under `pos` (relative to the text's origin): "link:" + URL or "mention:" + handle.
  QString partAt(QPointF pos) const;
  // The caret position in shownText nearest to `pos`.
  int positionAt(QPointF pos) const;

 private:
  struct Range {
    int start = 0;
    int length = 0;
    int token = 0;
  };
  QList<QTextLayout::FormatRange> formats(const QColor& accent) const;

  QList<MessageTextToken> tokens_;
  QList<Range> ranges_;  // where each link and mention token lies in shown_
  QString shown_;
  std::unique_ptr<QTextLayout> layout_;
  QFont font_;
  QSizeF size_;
  QList<std::pair<int, int>> emoji_;  // start and length of each emoji run in shown_
  struct Key {
    double width = -1;
    double reserve = 0;
    int maxLines = 0;
    QFont font;
    bool operator==(const Key&) const = default;
  } key_;
};

}  // namespace halvoren
