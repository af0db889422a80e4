#include "app/features/chat/text/mention_matches.h"

namespace halvoren {
namespace {

bool isHandleUnit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

}  // namespace

QList<MentionMatch> findMentions(const QString& text) {
  QList<MentionMatch> matches;
  const int n = int(text.size());
  int i = 0;
  while (i < n) {
    if (text.at(i) != u'@' || (i > 0 && isHandleUnit(text.at(i - 1)))) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < n && isHandleUnit(text.at(end))) ++end;
    if (end == i + 1) {
      ++i;
      continue;
    }
    matches.append(MentionMatch{i, end, text.mid(i + 1, end - i - 1)});
    i = end;
  }
  return matches;
}

}  // namespace halvoren
