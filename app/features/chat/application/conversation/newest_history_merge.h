// mergeNewestHistory: how a fresh fetch of a chat's newest messages (a reconnect, a re-subscription, the pane
// coming back, a missed message) goes into what an open chat view has loaded, so that a refresh never throws
// away the older pages the member scrolled back to, nor the rows on screen.
//
//   NewestRun run{.messages = page.messages, .hasMore = page.hasMore, .cursor = page.nextCursor};
//   if (auto merged = mergeNewestHistory(state.messages, state.hasMore, state.cursor, run)) apply(*merged);
//   else if (run.hasMore) { /* the run ends above what is loaded: fetch the page below it first */ }
//
// The run (newest first, every message with a server id, in the server's order and content) is the truth for
// the ids it spans: a loaded message within them that the run lacks was deleted, an edited one takes the
// run's content. Loaded messages newer than the run arrived live while it was fetched and stay in front;
// loaded messages older than it stay below it with the paging position they came with. A run that reaches
// the oldest message (no more pages) is the whole history. Messages without a server id (bubbles being
// sent) are left out of the result: the view puts its own bubbles back in front.
//
// A plain function of values; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The newest messages as the server just gave them, one page or several contiguous pages.
struct NewestRun {
  QList<ChatMessage> messages;  // newest first
  bool hasMore = false;
  std::optional<QString> cursor;  // of the page older than the run
};

struct MergedHistory {
  QList<ChatMessage> messages;  // newest first, server messages only
  bool hasMore = false;
  std::optional<QString> cursor;
};

// None when the run is not joined to what is loaded (messages between them may be missing); the run's own
// next page may close that gap.
std::optional<MergedHistory> mergeNewestHistory(const QList<ChatMessage>& loaded, bool loadedHasMore,
                                                const std::optional<QString>& loadedCursor,
                                                const NewestRun& run);

// Whether the run joins what is loaded: its oldest message is loaded too, or it reaches below everything
// loaded, or it is the whole history, or nothing with a server id is loaded.
bool newestRunReachesLoaded(const QList<ChatMessage>& loaded, const NewestRun& run);

}  // namespace halvoren
