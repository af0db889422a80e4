#include "app/features/chat/domain/text/mention_query.h"

namespace halvoren {
namespace {

// One UTF-16 code unit at a time, as the composer's pattern tests them: a surrogate half is never a letter.
bool isQueryUnit(QChar c) {
  if (c == u'_') return true;
  switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<MentionQuery> detectMentionQuery(const QString& text, int caret) {
  if (caret < 0 || caret > text.size()) return std::nullopt;
  int first = caret;
  while (first > 0 && isQueryUnit(text.at(first - 1))) --first;
  const int at = first - 1;
  if (at < 0 || text.at(at) != u'@') return std::nullopt;
  if (at > 0 && !text.at(at - 1).isSpace()) return std::nullopt;
  return MentionQuery{at, text.mid(first, caret - first)};
}

MentionInsertion applyMention(const QString& text, const MentionQuery& query, int caret,
                              const QString& username) {
  const QString inserted = u'@' + username + u' ';
  return MentionInsertion{text.left(query.start) + inserted + text.mid(caret),
                          query.start + int(inserted.size())};
}

}  // namespace halvoren
