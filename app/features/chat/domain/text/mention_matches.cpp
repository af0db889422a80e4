#include "app/features/chat/domain/text/mention_matches.h"

namespace halvoren {
namespace {

bool isHandleUnit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

}  // namespace

QList<MentionSpan> findMentionSpans(QStringView text) {
  QList<MentionSpan> spans;
  const int n = int(text.size());
  int i = 0;
  while (i < n) {
    if (text[i] != u'@' || (i > 0 && isHandleUnit(text[i - 1]))) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < n && isHandleUnit(text[end])) ++end;
    if (end == i + 1) {
      ++i;
      continue;
    }
    spans.append(MentionSpan{i, end});
    i = end;
  }
  return spans;
}

QList<MentionMatch> findMentions(const QString& text) {
  QList<MentionMatch> matches;
  for (const MentionSpan& span : findMentionSpans(text)) {
    matches.append(MentionMatch{span.start, span.end, text.mid(span.start + 1, span.end - span.start - 1)});
  }
  return matches;
}

}  // namespace halvoren
