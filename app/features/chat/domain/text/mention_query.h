// The "@" suggestions of the composer: which mention is being typed at the caret, and how a chosen user name
// is written into the text.
//
//   auto q = detectMentionQuery(u"hello @an"_s, 9);           // {start 6, query "an"}
//   MentionInsertion r = applyMention(text, *q, caret, u"anna"_s);   // "hello @anna " + rest, caret after
//   the blank
//
// While typing, a handle may hold letters, combining marks and decimal digits of any script and "_"; the
// "@" must open the text or follow white space. Indexes and the caret count UTF-16 code units. Pure; any
// thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MentionQuery {
  int start = 0;  // index of the "@"
  QString query;  // typed after the "@", up to the caret; may be empty

  bool operator==(const MentionQuery&) const = default;
};

struct MentionInsertion {
  QString text;
  int caret = 0;

  bool operator==(const MentionInsertion&) const = default;
};

// None when the caret lies outside 0..text.size() or no mention is being typed there.
std::optional<MentionQuery> detectMentionQuery(const QString& text, int caret);

// The text before the query's "@", then "@", the user name and one blank, then the text from the caret on;
// the caret lands right after the blank.
MentionInsertion applyMention(const QString& text, const MentionQuery& query, int caret,
                              const QString& username);

}  // namespace halvoren
