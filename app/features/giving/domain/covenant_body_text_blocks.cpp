#include "app/features/giving/domain/covenant_body_text_blocks.h"

namespace halvoren {

namespace {

bool isCovenantWhitespace(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0009 && u <= 0x000D) || u == 0x0020 || u == 0x0085 || u == 0x00A0 || u == 0x1680 ||
         (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F ||
         u == 0x3000 || u == 0xFEFF;
}

qsizetype covenantFirstNonBlank(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && isCovenantWhitespace(text.at(i))) ++i;
  return i;
}

QString covenantTrimEnd(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && isCovenantWhitespace(text.at(end - 1))) --end;
  return text.left(end);
}

QString covenantTrimStart(const QString& text) { return text.mid(covenantFirstNonBlank(text)); }

// The two buffers of the parser: the paragraph and the quotation being read.
class CovenantBlockBuffers {
 public:
  void closeParagraph() { close(paragraph_, false); }
  void closeQuote() { close(quote_, true); }

  void addParagraphLine(const QString& trimmedLine) {
    if (!paragraph_.isEmpty()) paragraph_ += u'\n';
    paragraph_ += trimmedLine;
  }
  // A line of just ">" inside a quotation keeps an empty line there; at its start it adds nothing.
  void addQuoteLine(const QString& content) {
    if (!quote_.isEmpty()) quote_ += u'\n';
    quote_ += content;
  }

  QList<CovenantTextBlock> take() { return std::move(blocks_); }

 private:
  void close(QString& buffer, bool isQuote) {
    if (buffer.isEmpty()) return;
    QString text = trimCovenantWhitespace(buffer);
    buffer.clear();
    if (!text.isEmpty()) blocks_.append(CovenantTextBlock{std::move(text), isQuote});
  }

  QString paragraph_;
  QString quote_;
  QList<CovenantTextBlock> blocks_;
};

}  // namespace

QString trimCovenantWhitespace(const QString& text) { return covenantTrimStart(covenantTrimEnd(text)); }

QList<CovenantTextBlock> parseCovenantBlocks(const QString& text) {
  CovenantBlockBuffers buffers;
  for (const QString& raw : text.split(u'\n')) {
    const QString line = covenantTrimEnd(raw);
    const QString stripped = covenantTrimStart(line);
    if (stripped.isEmpty()) {
      buffers.closeParagraph();
      buffers.closeQuote();
    } else if (stripped.startsWith(u'>')) {
      buffers.closeParagraph();
      buffers.addQuoteLine(covenantTrimStart(stripped.mid(1)));
    } else {
      buffers.closeQuote();
      buffers.addParagraphLine(stripped);
    }
  }
  buffers.closeParagraph();
  buffers.closeQuote();
  return buffers.take();
}

QStringList scriptureParts(const std::optional<QString>& text) {
  QStringList parts;
  if (!text) return parts;
  const QString trimmed = trimCovenantWhitespace(*text);
  QString current;
  const auto flush = [&parts, &current] {
    QString part = trimCovenantWhitespace(current);
    current.clear();
    if (!part.isEmpty()) parts.append(std::move(part));
  };
  for (const QChar c : trimmed) {
    if (c == u'\u00B7' || c == u';') {
      flush();
    } else {
      current += c;
    }
  }
  flush();
  return parts;
}

}  // namespace halvoren
