// The mentions written in a finished text: an "@" not preceded by an ASCII letter, digit or underscore,
// followed by one or more ASCII letters, digits or underscores (the handle). Case is kept; letters of other
// scripts end a handle. The tokenizer and the quoted-reply text both find mentions this way.
//
//   findMentions(u"hi @anna and e@mail"_s);   // one match: 3..8, handle "anna"
//
// Indexes count UTF-16 code units. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

namespace halvoren {

struct MentionMatch {
  int start = 0;  // the "@"
  int end = 0;    // exclusive
  QString handle;

  bool operator==(const MentionMatch&) const = default;
};

QList<MentionMatch> findMentions(const QString& text);

// The same matches without their handles (the handle is start + 1 to end), for callers that would only look
// at them: no string is made.
struct MentionSpan {
  int start = 0;  // the "@"
  int end = 0;    // exclusive
};
QList<MentionSpan> findMentionSpans(QStringView text);

}  // namespace halvoren
