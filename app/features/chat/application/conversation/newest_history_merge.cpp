#include "app/features/chat/application/conversation/newest_history_merge.h"

namespace halvoren {

namespace {

struct IdSpan {
  qint64 oldest = 0;
  qint64 newest = 0;
};

std::optional<IdSpan> spanOf(const QList<ChatMessage>& messages) {
  std::optional<IdSpan> span;
  for (const ChatMessage& m : messages) {
    if (!m.id) continue;
    if (!span) {
      span = IdSpan{*m.id, *m.id};
    } else {
      span->oldest = std::min(span->oldest, *m.id);
      span->newest = std::max(span->newest, *m.id);
    }
  }
  return span;
}

}  // namespace

bool newestRunReachesLoaded(const QList<ChatMessage>& loaded, const NewestRun& run) {
  // A run with nothing older behind it is the whole history.
  if (!run.hasMore) return true;
  const std::optional<IdSpan> shown = spanOf(loaded);
  if (!shown) return true;
  const std::optional<IdSpan> fetched = spanOf(run.messages);
  if (!fetched) return false;
  if (fetched->oldest <= shown->oldest) return true;
  // Joined only through a message both hold at the run's lower end: messages that arrived live after a
  // break may overlap the run while the ones missed during the break lie below it.
  for (const ChatMessage& m : loaded) {
    if (m.id == fetched->oldest) return true;
  }
  return false;
}

std::optional<MergedHistory> mergeNewestHistory(const QList<ChatMessage>& loaded, bool loadedHasMore,
                                                const std::optional<QString>& loadedCursor,
                                                const NewestRun& run) {
  if (!newestRunReachesLoaded(loaded, run)) return std::nullopt;
  MergedHistory merged{.messages = {}, .hasMore = run.hasMore, .cursor = run.cursor};
  const std::optional<IdSpan> fetched = spanOf(run.messages);
  if (!fetched) return merged;
  QList<ChatMessage> older;
  merged.messages.reserve(loaded.size() + run.messages.size());
  for (const ChatMessage& m : loaded) {
    if (!m.id) continue;
    if (*m.id > fetched->newest) {
      merged.messages.append(m);
    } else if (*m.id < fetched->oldest && run.hasMore) {
      older.append(m);
    }
  }
  merged.messages.append(run.messages);
  if (!older.isEmpty()) {
    merged.messages.append(std::move(older));
    merged.hasMore = loadedHasMore;
    merged.cursor = loadedCursor;
  }
  return merged;
}

}  // namespace halvoren
