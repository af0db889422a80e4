// ChatStore: the chats of the local test backend: members, messages, polls, reactions, pins, invites,
// folder sets and media, with the JSON forms that the chat routes answer with and the realtime events that
// every change publishes.
//
// The route families (ChatRoutes, MessageRoutes, ChatMemberRoutes, ChatContentRoutes, ChatFolderRoutes)
// share one store; the demo seed fills it.
//
//   BackendReply refusal;
//   BackendChat* chat = store.chatForMember(chatId, call.userId(), refusal);
//   if (!chat) return refusal;                       // 404 for an unknown chat, 403 for a non-member
//   BackendMessage& sent = store.post(*chat, std::move(message));   // publishes message.created and
//                                                                   // chat.activity to every member
//
// Messages of a chat are kept in ascending id order (ids grow across the whole store), so a message is
// found by binary search. Test equipment; UI thread only.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <vector>

namespace halvoren::testing {

struct BackendChatMember {
  qint64 userId = 0;
  QString role;  // OWNER, ADMIN, MEMBER or EXTERNAL_GUEST
  foundation::DateTime joinedAt;
  bool muted = false;
  bool pinned = false;
  bool archived = false;
  qint64 lastReadMessageId = 0;
  foundation::DateTime lastReadAt;
  std::optional<QStringList> capabilityOverride;
};

struct BackendAttachment {
  qint64 mediaUploadId = 0;
  QString kind;  // CHAT_IMAGE, CHAT_FILE, ...
  bool deleted = false;
};

struct BackendPollOption {
  qint64 optionId = 0;
  QString text;
  QList<qint64> voterIds;
};

struct BackendPoll {
  QString question;
  QList<BackendPollOption> options;
  bool multiChoice = false;
  bool anonymous = false;
  bool closed = false;
};

struct BackendReaction {
  QString emoji;
  QList<qint64> userIds;
};

struct BackendMessage {
  qint64 id = 0;
  qint64 chatId = 0;
  std::optional<qint64> senderId;
  QString type = QStringLiteral("TEXT");
  QString content;
  foundation::DateTime sentAt;
  QList<BackendAttachment> attachments;
  std::optional<foundation::Json> body;
  std::optional<foundation::DateTime> editedAt;
  std::optional<foundation::DateTime> deletedAt;
  std::optional<qint64> replyToMessageId;
  qint64 contentVersion = 1;
  QList<BackendReaction> reactions;
  std::optional<BackendPoll> poll;
  std::optional<qint64> sharedUserId;
  std::optional<QString> forwardedChatTitle;
  std::optional<QString> forwardedSenderName;
  // A QUESTION message's QuestionMessageInfo (question id, status, answer count, asker).
  std::optional<foundation::Json> question;
};

struct BackendPin {
  qint64 messageId = 0;
  qint64 pinnedBy = 0;
  foundation::DateTime pinnedAt;
  QString scope;  // ALL: for every member; SELF: for the one who pinned it
};

struct BackendInvite {
  qint64 id = 0;
  QString token;
  std::optional<qint64> maxUses;
  bool unlimitedUses = false;
  qint64 usedCount = 0;
  foundation::DateTime expiresAt;
  foundation::DateTime createdAt;
  qint64 createdBy = 0;
  bool revoked = false;
};

struct BackendChat {
  qint64 id = 0;
  std::optional<qint64> workspaceId;
  QString type;  // PERSONAL, GROUP or CHANNEL
  QString name;
  QString description;
  std::optional<QString> channelVisibility;  // channels: WORKSPACE_ONLY or BY_INVITE
  bool savedSelf = false;
  bool historyVisibleToNewMembers = true;
  bool membersCanPin = false;
  std::optional<qint64> avatarMediaUploadId;
  foundation::DateTime createdAt;
  QList<BackendChatMember> members;
  std::vector<BackendMessage> messages;
  QList<BackendPin> pins;
  QList<BackendInvite> invites;
};

// An uploaded file the media route serves.
struct BackendMedia {
  QByteArray contentType;
  QByteArray bytes;
  QString fileName;
  int width = 0;
  int height = 0;
  // A video's length and the picture sent beside it as its poster (kind CHAT_VIDEO_POSTER).
  int durationMs = 0;
  std::optional<qint64> posterId;
  // The attachment kind the uploader gave (a file "sent as a file" stays CHAT_FILE whatever its type); empty
  // for media the seed stores, which are typed by their content type.
  QString kind;
};

class ChatStore {
 public:
  // Chat pins for everyone and pins of one user for themselves, at most.
  static constexpr int chatPinLimit = 5;
  static constexpr int selfPinLimit = 5;
  // Distinct reactions one user may leave on one message.
  static constexpr int reactionLimit = 3;
  // The reactors a message lists with each reaction, the first who reacted; the reactors route lists all.
  static constexpr int reactorsListed = 3;

  explicit ChatStore(BackendState& state) : state_(state) {}

  BackendState& state() { return state_; }

  std::map<qint64, BackendChat> chats;
  QHash<qint64, BackendMedia> media;
  // The folder set of each user: the folders as they were sent and the instant of the last change.
  QHash<qint64, std::pair<foundation::Json, foundation::DateTime>> folderSets;
  // "<user>:<key>" → the chat and the message that the first request with that Idempotency-Key created.
  QHash<QString, std::pair<qint64, qint64>> idempotency;
  qint64 nextChatId = 1;
  qint64 nextMessageId = 1;
  qint64 nextRecordId = 1;  // invites, reports, uploads

  BackendChat* find(qint64 chatId);
  static BackendChatMember* member(BackendChat& chat, qint64 userId);
  static const BackendChatMember* member(const BackendChat& chat, qint64 userId);
  static BackendMessage* message(BackendChat& chat, qint64 messageId);

  // The chat when `userId` is a member; otherwise null and the refusal: 404 MESSENGER.CHAT_NOT_FOUND for an
  // unknown chat, 403 MESSENGER.NOT_PARTICIPANT for someone else's.
  BackendChat* chatForMember(qint64 chatId, qint64 userId, BackendReply& refusal);
  // The message of that chat, visible to the user (not deleted); otherwise null and 404
  // MESSENGER.MESSAGE_NOT_FOUND.
  BackendMessage* visibleMessage(BackendChat& chat, qint64 messageId, qint64 userId, BackendReply& refusal);
  // Whether the user sees this message: not deleted, and sent after joining when history is hidden.
  bool sees(const BackendChat& chat, const BackendMessage& message, qint64 userId) const;

  // The member's capabilities: the override when set, else the defaults of the chat type and role.
  static QStringList capabilities(const BackendChat& chat, const BackendChatMember& member);
  static QStringList defaultMemberCapabilities(const BackendChat& chat);
  bool can(const BackendChat& chat, qint64 userId, const QString& capability) const;
  static bool isAdmin(const BackendChatMember& member) {
    return member.role == u"OWNER" || member.role == u"ADMIN";
  }

  int unreadCount(const BackendChat& chat, qint64 userId) const;
  const BackendMessage* lastMessage(const BackendChat& chat, qint64 userId) const;
  // When the chat last changed for the chat list's order: its newest message, else its creation.
  foundation::DateTime lastActivity(const BackendChat& chat) const;

  // --- JSON as the wire models have it ------------------------------------------------------------------
  foundation::Json chatUser(qint64 userId) const;                               // ChatUserResponse
  foundation::Json chatJson(const BackendChat& chat, qint64 viewer) const;      // ChatResponse
  foundation::Json listItemJson(const BackendChat& chat, qint64 viewer) const;  // ChatListItemResponse
  foundation::Json participantJson(const BackendChat& chat, const BackendChatMember& member) const;
  foundation::Json messageJson(const BackendChat& chat, const BackendMessage& message, qint64 viewer) const;
  foundation::Json pollJson(const BackendPoll& poll, qint64 viewer) const;             // PollResponse
  foundation::Json reactionsJson(const BackendMessage& message, qint64 viewer) const;  // [ReactionResponse]
  // The users the text names by "@handle", each once in the order first named: members or not.
  foundation::Json mentionsJson(const BackendMessage& message) const;       // [ChatUserResponse]
  foundation::Json pinsJson(const BackendChat& chat, qint64 viewer) const;  // [PinnedMessageResponse]
  QString displayName(qint64 userId) const;
  QString mediaUrl(qint64 mediaUploadId, const QString& variant) const;
  // The attachment kind of an upload: the one it was uploaded as, else by its content type: CHAT_IMAGE,
  // CHAT_VIDEO, CHAT_VOICE or CHAT_FILE.
  QString mediaKind(qint64 mediaUploadId) const;
  // The message type its attachments make (ALBUM, IMAGE, VIDEO, VOICE or FILE), and for a file its body's
  // name, size and type where the sender gave none.
  void typeByAttachments(BackendMessage& message) const;
  // The chat's title as `viewer` sees it: its name, or the other person's name in a personal chat.
  QString title(const BackendChat& chat, qint64 viewer) const;

  // --- Changes and their realtime events ----------------------------------------------------------------
  // Adds a message with the next id and publishes "message.created" on the chat's channel and
  // "chat.activity" on the user channel of every member.
  BackendMessage& post(BackendChat& chat, BackendMessage message);
  // Adds a message during seeding: no events.
  BackendMessage& seedMessage(BackendChat& chat, BackendMessage message);
  // Stores a new chat with the next id, made now, and tells each of its members ("chat.created").
  BackendChat& addChat(BackendChat chat);
  void publishChat(const BackendChat& chat, const foundation::Json& event);
  void publishUser(qint64 userId, const foundation::Json& event);
  void publishMembers(const BackendChat& chat, const foundation::Json& event);
  // A group's or ministry's chats follow its roster: a person joins one as a member, or leaves it, and the
  // chat and the person hear of it. Nothing happens to someone already in (or not in) the chat.
  void joinRosterChat(BackendChat& chat, qint64 userId);
  void leaveRosterChat(BackendChat& chat, qint64 userId);
  // A roster's new group chat: the first leader owns it, the other leaders administer it, everyone in
  // `people` is told it exists. Returns its id.
  qint64 createRosterChat(qint64 workspaceId, const QString& name, const QString& description,
                          const QList<qint64>& people, const QList<qint64>& leaders);

 private:
  BackendState& state_;
};

}  // namespace halvoren::testing
