#include "app/features/chat/presentation/message_text_spans.h"

#include "app/features/chat/domain/text/emoji_runs.h"
#include "app/features/chat/domain/text/mention_names.h"
#include "app/features/chat/domain/text/message_text_tokenizer.h"

#include "app/core/ui/common/line_breaks.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

QSet<QString> handlesOf(const QHash<QString, QString>& names) {
  QSet<QString> handles;
  for (auto it = names.keyBegin(); it != names.keyEnd(); ++it) handles.insert(it->toLower());
  return handles;
}

// A token as painted: its breaks as the layout's line separators, so that every line the author wrote is a
// line of the bubble.
QString tokenShownText(const MessageTextToken& token, const QHash<QString, QString>& names) {
  if (token.kind == MessageTokenKind::mention)
    return mentionDisplayText(token.handle().value_or(QString()), names);
  return layoutLineBreaks(token.text);
}

}  // namespace

QStringList emojiFontFamilies(const QString& textFamily) {
  QStringList families{QStringLiteral("Apple Color Emoji"), QStringLiteral("Noto Color Emoji"),
                       QStringLiteral("Segoe UI Emoji")};
  if (!textFamily.isEmpty()) families.append(textFamily);
  return families;
}

QString messageShownText(const QString& text, const QHash<QString, QString>& names) {
  QString shown;
  for (const auto& token : tokenizeMessageText(text, handlesOf(names))) shown += tokenShownText(token, names);
  return shown;
}

MessageTextSpans::MessageTextSpans(const QString& text, const QHash<QString, QString>& mentionNames)
    : tokens_(tokenizeMessageText(text, handlesOf(mentionNames))) {
  for (int i = 0; i < tokens_.size(); ++i) {
    const QString part = tokenShownText(tokens_[i], mentionNames);
    if (tokens_[i].kind != MessageTokenKind::plain) ranges_.append({int(shown_.size()), int(part.size()), i});
    shown_ += part;
  }
  // Every emoji code point lies at U+20E3 or above (surrogates too): a text below that has no emoji run.
  const bool mayHaveEmoji =
      std::any_of(shown_.cbegin(), shown_.cend(), [](QChar c) { return c.unicode() >= 0x20E3; });
  int at = 0;
  for (const EmojiRun& run : mayHaveEmoji ? splitEmojiRuns(shown_) : QList<EmojiRun>()) {
    if (run.isEmoji) emoji_.append({at, int(run.text.size())});
    at += int(run.text.size());
  }
}

QList<QTextLayout::FormatRange> MessageTextSpans::formats(const QColor& accent) const {
  QList<QTextLayout::FormatRange> out;
  for (const Range& r : ranges_) {
    QTextLayout::FormatRange f;
    f.start = r.start;
    f.length = r.length;
    if (accent.isValid()) f.format.setForeground(accent);
    if (tokens_[r.token].kind == MessageTokenKind::mention) f.format.setFontWeight(QFont::DemiBold);
    out.append(f);
  }
  for (const auto& [start, length] : emoji_) {
    QTextLayout::FormatRange f;
    f.start = start;
    f.length = length;
    f.format.setFontFamilies(emojiFontFamilies(font_.family()));
    out.append(f);
  }
  return out;
}

QSizeF MessageTextSpans::layOut(double maxWidth, const QFont& font, double trailingReserve, int maxLines) {
  const Key key{maxWidth, trailingReserve, maxLines, font};
  if (layout_ && key == key_) return size_;
  key_ = key;
  font_ = font;
  layout_ = std::make_unique<QTextLayout>(shown_, font);
  layout_->setCacheEnabled(
      true);  // painting then draws the shaped glyphs instead of shaping every line again
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_->setTextOption(option);
  layout_->setFormats(formats(QColor()));
  layout_->beginLayout();
  double y = 0;
  double widest = 0;
  double lastWidth = 0;
  int lines = 0;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(std::max(1.0, maxWidth));
    line.setPosition(QPointF(0, y));
    y += line.height();
    widest = std::max(widest, line.naturalTextWidth());
    lastWidth = line.naturalTextWidth();
    if (maxLines > 0 && ++lines >= maxLines) break;
  }
  layout_->endLayout();
  if (trailingReserve > 0) {
    if (lastWidth + trailingReserve <= maxWidth) {
      widest = std::max(widest, lastWidth + trailingReserve);
    } else {
      // The reserve does not fit beside the last line: it takes a line of its own.
      y += QFontMetricsF(font).height();
      widest = std::max(widest, std::min(maxWidth, trailingReserve));
    }
  }
  if (shown_.isEmpty() && trailingReserve <= 0) y = 0;
  size_ = QSizeF(std::ceil(widest), std::ceil(y));
  return size_;
}

void MessageTextSpans::paint(QPainter& painter, QPointF origin, const QColor& text, const QColor& accent,
                             std::optional<std::pair<int, int>> selection,
                             const QColor& selectionFill) const {
  if (!layout_) return;
  auto ranges = formats(accent);
  if (selection && selection->second > selection->first) {
    QTextLayout::FormatRange f;
    f.start = selection->first;
    f.length = selection->second - selection->first;
    f.format.setBackground(selectionFill);
    ranges.append(f);
  }
  painter.setPen(text);
  layout_->draw(&painter, origin, ranges);
}

int MessageTextSpans::positionAt(QPointF pos) const {
  if (!layout_ || pos.y() < 0) return 0;
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    if (pos.y() < line.y() + line.height()) return line.xToCursor(pos.x());
  }
  return int(shown_.size());
}

QString MessageTextSpans::partAt(QPointF pos) const {
  if (!layout_ || ranges_.isEmpty() || pos.y() < 0) return {};
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    if (pos.y() < line.y() || pos.y() >= line.y() + line.height()) continue;
    if (pos.x() < 0 || pos.x() > line.naturalTextWidth()) return {};
    const int at = line.xToCursor(pos.x(), QTextLine::CursorOnCharacter);
    for (const Range& r : ranges_) {
      if (at < r.start || at >= r.start + r.length) continue;
      const MessageTextToken& token = tokens_[r.token];
      if (token.kind == MessageTokenKind::link)
        return QStringLiteral("link:") + token.url.value_or(token.text);
      return QStringLiteral("mention:") + token.handle().value_or(QString());
    }
    return {};
  }
  return {};
}

}  // namespace halvoren
