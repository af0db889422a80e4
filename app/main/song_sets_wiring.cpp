#include "app/main/song_sets_wiring.h"

#include "app/features/chat/presentation/forward/forward_target_sheet.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/songs/presentation/set_link/song_set_link_screens.h"
#include "app/features/songs/presentation/set_screen/song_set_screens.h"
#include "app/features/songs/presentation/set_screen/song_set_share.h"

namespace halvoren {

namespace {

// The picked chat opens with the message in its composer: a group or channel with what fills its header
// before it loads, a personal chat with its id and whether it is the saved-messages chat.
ChatArgs songSetShareArgs(const ChatListItem& chat, const QString& message) {
  ChatArgs args;
  args.chatId = chat.id;
  args.composerText = message;
  if (chat.isGroup()) {
    args.title = chat.title();
    args.avatarUrl = chat.avatarUrl();
    args.avatarSeedId = chat.avatarSeed();
    args.isChannel = chat.type() == ChatType::CHANNEL;
  } else {
    args.isSaved = chat.savedSelf();
  }
  return args;
}

QCoro::Task<> shareSongSetThroughChat(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                      QString sheetTitle, QString message) {
  if (!context) co_return;
  const ForwardTargetSheetArgs sheetArgs{.savedFirst = true, .title = sheetTitle};
  const std::optional<ChatListItem> picked = co_await showForwardTargetSheet(context, container, sheetArgs);
  if (!picked || !context) co_return;
  const ChatArgs args = songSetShareArgs(*picked, message);
  co_await openChatThread(container, context, args);
}

}  // namespace

void registerSongSetsScreens(AppScreenRegistry& registry) {
  registerSongSetScreens(registry);
  registerSongSetLinkScreens(registry);
}

void appendSongSetsPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  appendSongSetPaneRoutes(routes, container);
}

std::vector<foundation::Override> songSetsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(
      songSetChatSharerProvider.overrideWithValue(SongSetChatSharer(&shareSongSetThroughChat)));
  return overrides;
}

}  // namespace halvoren
