// ChatHeaderModel: what a chat screen's top bar shows for its kind of conversation — the title, the subtitle
// (member or subscriber count, the peer's presence, the notices chat's organisation), which avatar, what a
// tap on the title or avatar opens, and which action buttons it offers; plus the texts that depend on the
// moment: who is typing and the offline state of the chat's data.
//
//   ChatHeaderInputs in{.args = args, .conversation = state.conversation, .peer = state.peer,
//                       .peerOnline = online, .peerLastSeenAt = presence.lastSeenAt, .now = clock.now()};
//   const ChatHeaderModel header = chatHeaderModel(in, ChatHeaderTexts::of(this));
//   bar->setTitle(header.title);
//
// Pure functions over values; any thread (the catalogue lives for the whole process).
#pragma once

#include "app/core/offline/sync_status.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_participant_info.h"
#include "app/features/chat/presentation/open/chat_args.h"
#include "app/features/chat/presentation/screen/chat_screen_kind.h"
#include "app/l10n/chat_channel_info_strings.h"
#include "app/l10n/chat_list_rows_strings.h"
#include "app/l10n/chat_screen_strings.h"
#include "app/l10n/chat_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class AppLocalizations;

// What a tap on the header's title and on its avatar does.
enum class ChatHeaderTapTarget { none, peerProfile, broadcastInfo };

enum class ChatHeaderAvatarKind {
  none,
  savedBadge,
  serviceBadge,
  newsBadge,
  noticeWorkspace,  // the organisation's notice avatar
  initials,         // a group or channel: photo or initials on the seed's colour
  peerContact,      // the contact the chat was opened from
  peerParticipant,  // the peer as the conversation's roster knows them
};

struct ChatHeaderAvatar {
  ChatHeaderAvatarKind kind = ChatHeaderAvatarKind::none;
  QString name;
  qint64 seed = 0;
  std::optional<QString> url;
  bool online = false;
  bool operator==(const ChatHeaderAvatar&) const = default;
};

struct ChatHeaderModel {
  QString title;
  QString subtitle;
  ChatHeaderAvatar avatar;
  ChatHeaderTapTarget tapTarget = ChatHeaderTapTarget::none;
  bool showSearch = false;
  bool showTask = false;
  // When the subtitle, read again, would say something else ("last seen 2 minutes ago" after "1 minute
  // ago"); none when only a new input changes it.
  std::optional<foundation::DateTime> subtitleChangesAt;
  bool operator==(const ChatHeaderModel&) const = default;
};

struct ChatHeaderInputs {
  ChatArgs args;
  std::optional<ChatConversation> conversation;
  std::optional<ChatParticipantInfo> peer;
  bool peerOnline = false;
  // When presence last saw the peer; wins over the conversation's time, which is as old as the chat's load.
  std::optional<foundation::DateTime> peerLastSeenAt;
  foundation::DateTime now;
  // The notices chat's organisation name: none when the conversation names no workspace, an empty text when
  // it names one the user's workspaces do not know.
  std::optional<QString> noticeWorkspaceName;
  // The task back-link may be offered (a member of the active workspace, not a guest, tasks available).
  bool taskBacklinkAvailable = false;
};

// The texts a header reads, of four topics: the rows' names of the special chats, the screen's own, the
// member count and the subscriber count.
struct ChatHeaderTexts {
  // All from the whole catalogue, where a test picks the language.
  ChatHeaderTexts(const AppLocalizations& catalogue);  // NOLINT(google-explicit-constructor)
  ChatHeaderTexts(ChatListRowsStrings rows, ChatScreenStrings screen, ChatStrings chat,
                  ChatChannelInfoStrings channel)
      : rows(rows), screen(screen), chat(chat), channel(channel) {}
  static ChatHeaderTexts of(const QWidget* widget);

  ChatListRowsStrings rows;
  ChatScreenStrings screen;
  ChatStrings chat;
  ChatChannelInfoStrings channel;
};

ChatHeaderModel chatHeaderModel(const ChatHeaderInputs& in, const ChatHeaderTexts& strings);

// "online", "last seen 5 minutes ago", … for a personal chat's peer.
QString chatPresenceSubtitle(const std::optional<foundation::DateTime>& lastSeen,
                             const foundation::DateTime& now, bool online, const ChatScreenStrings& strings);

// "typing…", "Ann is typing…", "Ann and Bob are typing…", "3 are typing…"; names only in groups.
QString chatTypingText(bool isGroup, const QMap<qint64, QString>& typingUsers,
                       const ChatScreenStrings& strings);

// The one status of a chat's two sync loops that its header shows: the messages' status, unless the meta
// loop is offline while the messages are not, or the meta loop syncs while the messages do not.
SyncStatus mergedChatSyncStatus(const SyncStatus& messages, const SyncStatus& meta);

}  // namespace halvoren
