#include "app/features/chat/presentation/screen/chat_screen_intents.h"

#include "app/features/chat/domain/chat_header_labels.h"

namespace halvoren {

ChatScreenIntents::ChatScreenIntents(const ChatArgs& args, Actions actions)
    : actions_(std::move(actions)),
      thread_(args.threadRootId.has_value()),
      pendingText_(args.initialMessage),
      pendingFiles_(args.sharedFilePaths),
      argsJump_(args.jumpTo) {}

void ChatScreenIntents::onLoadingChanged(bool isLoadingInitial) {
  if (isLoadingInitial) return;
  // Each is dropped before its action runs, so that a state change caused by the action cannot repeat it.
  if (pendingText_) {
    const QString text = *std::exchange(pendingText_, std::nullopt);
    if (actions_.sendText) actions_.sendText(text);
  }
  if (pendingFiles_) {
    const QStringList paths = *std::exchange(pendingFiles_, std::nullopt);
    if (!paths.isEmpty() && actions_.attachFiles) actions_.attachFiles(paths);
  }
  if (!argsJumpConsumed_) {
    argsJumpConsumed_ = true;
    if (argsJump_) requestJump(*argsJump_);
  }
}

void ChatScreenIntents::onSearchMatch(const std::optional<MessageMatch>& match) {
  if (thread_) return;
  if (!match) {
    lastSearchMatchId_.reset();
    return;
  }
  if (lastSearchMatchId_ == match->messageId) return;
  lastSearchMatchId_ = match->messageId;
  requestJump(MessageJumpTarget{match->messageId, match->sentAt});
}

void ChatScreenIntents::onPinnedBannerTap(const QList<PinnedMessage>& pins) {
  if (pins.isEmpty()) return;
  const QList<PinnedMessage> ordered = pinsInChatOrder(pins);
  const PinnedMessage& shown = ordered.at(activePinIndex(ordered.size(), pinCursor_));
  requestJump(MessageJumpTarget{shown.messageId, shown.sentAt});
  if (ordered.size() >= 2) ++pinCursor_;
}

void ChatScreenIntents::requestJump(const MessageJumpTarget& target) {
  if (actions_.requestJump) actions_.requestJump(target);
}

}  // namespace halvoren
