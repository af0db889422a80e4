#include "app/features/chat/domain/text/mention_candidates.h"

#include "app/features/chat/domain/text/mention_query.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace halvoren {
namespace {

std::optional<int> matchRank(const MentionCandidate& c, const QString& query) {
  if (query.isEmpty()) return 0;
  const QString username = c.username->toLower();
  if (username.startsWith(query)) return 0;
  const QString display = c.displayName.toLower();
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList words = display.split(blanks, Qt::SkipEmptyParts);
  if (std::any_of(words.begin(), words.end(), [&](const QString& w) { return w.startsWith(query); }))
    return 1;
  if (display.contains(query) || username.contains(query)) return 2;
  return std::nullopt;
}

}  // namespace

QList<int> rankMentionCandidates(const QList<MentionCandidate>& candidates, const QString& query,
                                 std::optional<qint64> currentUserId) {
  const QString lowered = query.toLower();
  QList<std::pair<int, int>> ranked;  // (rank, index)
  for (int i = 0; i < candidates.size(); ++i) {
    const MentionCandidate& c = candidates.at(i);
    if (!c.username || c.username->isEmpty()) continue;
    std::optional<int> rank = matchRank(c, lowered);
    if (!rank) continue;
    if (currentUserId && c.id == *currentUserId) *rank += 10;
    ranked.append({*rank, i});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<int> order;
  order.reserve(ranked.size());
  for (const auto& [rank, index] : ranked) order.append(index);
  return order;
}

QList<int> mentionCandidatesFor(const QString& text, std::optional<int> caret,
                                const QList<MentionCandidate>& candidates,
                                std::optional<qint64> currentUserId) {
  if (!caret) return {};
  const std::optional<MentionQuery> query = detectMentionQuery(text, *caret);
  if (!query) return {};
  return rankMentionCandidates(candidates, query->query, currentUserId);
}

}  // namespace halvoren
