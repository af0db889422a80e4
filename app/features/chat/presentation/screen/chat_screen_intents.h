// ChatScreenIntents: what a chat screen does once, or only on a change, as its chat loads and its search
// moves: the opener's text is sent once the first load is over, the opener's files are attached once (after
// the composer is seeded), the opener's message is jumped to once, a search match is jumped to only when it
// differs from the last one, and the pinned banner steps from pin to pin. The screen feeds it the load state
// and the current match after each change; the actions go to the callbacks it is given.
//
//   ChatScreenIntents intents(args, {.sendText = …, .attachFiles = …, .requestJump = …});
//   intents.onLoadingChanged(state.isLoadingInitial);      // on every state change (repeats are harmless)
//   intents.onSearchMatch(currentMatch);                   // none: the search has no current match
//
// UI thread only; the callbacks run synchronously from the calls above.
#pragma once

#include "app/features/chat/application/conversation/message_jump_target.h"
#include "app/features/chat/domain/chat_search_results.h"
#include "app/features/chat/domain/pinned_message.h"
#include "app/features/chat/presentation/open/chat_args.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

class ChatScreenIntents {
 public:
  struct Actions {
    std::function<void(const QString& text)> sendText;
    // The opener's files, once; the screen waits for the composer's seeding before pasting them.
    std::function<void(const QStringList& paths)> attachFiles;
    std::function<void(const MessageJumpTarget& target)> requestJump;
  };

  ChatScreenIntents(const ChatArgs& args, Actions actions);

  // The chat's initial load state, after every change of the chat's state.
  void onLoadingChanged(bool isLoadingInitial);

  // The search's current match (none without one). Ignored in a thread.
  void onSearchMatch(const std::optional<MessageMatch>& match);
  // The search bar closed: the next match is jumped to even when it equals the last one.
  void forgetSearchMatch() { lastSearchMatchId_.reset(); }

  // A tap on the pinned banner: jumps to the shown pin and, with two pins or more, steps to the next older.
  void onPinnedBannerTap(const QList<PinnedMessage>& pins);
  qint64 pinCursor() const { return pinCursor_; }

  void requestJump(const MessageJumpTarget& target);

 private:
  Actions actions_;
  bool thread_ = false;
  std::optional<QString> pendingText_;
  std::optional<QStringList> pendingFiles_;
  std::optional<MessageJumpTarget> argsJump_;
  bool argsJumpConsumed_ = false;
  std::optional<qint64> lastSearchMatchId_;
  qint64 pinCursor_ = 0;
};

}  // namespace halvoren
