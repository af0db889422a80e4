#include "app/core/ui/common/line_breaks.h"

namespace halvoren {

QString layoutLineBreaks(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r') {
      if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      out.append(QChar::LineSeparator);
    } else if (c == u'\n') {
      out.append(QChar::LineSeparator);
    } else {
      out.append(c);
    }
  }
  return out;
}

QString plainLineBreaks(const QString& text) {
  QString out = text;
  out.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  return out;
}

}  // namespace halvoren
