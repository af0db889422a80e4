// Ranking of the participants offered while a mention is typed.
//
// A participant is seen through MentionCandidate (its id, user name and display name), so that any roster
// type can be ranked; the result is the indexes of the matching candidates, best first.
//
//   QList<int> order = rankMentionCandidates(candidates, u"an"_s, me);   // "annabel", then "Ivan", then me
//
// Rank 0: the user name starts with the query; 1: a word of the display name does; 2: either contains it.
// Without a user name nobody is offered; with an empty query everyone else is, in the given order. The
// signed-in user sorts after every other match. Comparisons are in lower case. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MentionCandidate {
  qint64 id = 0;
  std::optional<QString> username;
  QString displayName;
};

QList<int> rankMentionCandidates(const QList<MentionCandidate>& candidates, const QString& query,
                                 std::optional<qint64> currentUserId);

// The candidates for the text being typed at the caret; empty without a caret or without a query there.
QList<int> mentionCandidatesFor(const QString& text, std::optional<int> caret,
                                const QList<MentionCandidate>& candidates,
                                std::optional<qint64> currentUserId);

}  // namespace halvoren
