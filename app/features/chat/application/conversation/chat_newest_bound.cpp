#include "app/features/chat/application/conversation/chat_newest_bound.h"

namespace halvoren {

void ChatNewestBound::notePage(const QList<ChatMessage>& page, bool hasMore,
                               const std::optional<QString>& cursor) {
  // The last page of the history has nothing below it to page back to.
  if (!hasMore || !cursor) return;
  for (auto it = page.crbegin(); it != page.crend(); ++it) {
    if (!it->id) continue;
    cursorBelow_[*it->id] = *cursor;
    return;
  }
}

ChatNewestBound::Outcome ChatNewestBound::apply(ChatState& state) {
  qsizetype total = 0;
  for (const ChatMessage& m : std::as_const(state.messages)) total += m.id.has_value();
  const qsizetype atLeast = keepAtLeast();
  const qsizetype atMost = keepAtMost();
  if (total <= atMost) return Outcome::kept;

  // The newest page start below which at least keepAtLeast() stay.
  qsizetype kept = 0;
  qsizetype cutAfter = -1;
  std::optional<std::map<qint64, QString>::const_iterator> cut;
  for (qsizetype i = 0; i < state.messages.size() && !cut; ++i) {
    const std::optional<qint64> id = state.messages.at(i).id;
    if (!id) continue;
    ++kept;
    if (kept < atLeast) continue;
    if (const auto it = cursorBelow_.find(*id); it != cursorBelow_.cend()) {
      cut = it;
      cutAfter = i;
    }
  }
  if (!cut || kept == total) return Outcome::needsNewestPage;

  // Bubbles without a server id stand in front and always stay; a failed one further down does too.
  QList<ChatMessage> keep;
  keep.reserve(cutAfter + 1);
  for (qsizetype i = 0; i < state.messages.size(); ++i) {
    if (i <= cutAfter || !state.messages.at(i).id) keep.append(state.messages.at(i));
  }
  state.messages = std::move(keep);
  state.hasMore = true;
  state.cursor = (*cut)->second;
  // The pages below the cut are gone; their starts cannot cut anything any more.
  cursorBelow_.erase(cursorBelow_.cbegin(), *cut);
  return kept > atMost ? Outcome::needsNewestPage : Outcome::cut;
}

}  // namespace halvoren
