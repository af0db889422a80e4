// The chat family's chatModels: where they depart from the plain pattern (defaults on required keys, a key
// written as null, sets, free-form maps, enums), the page envelopes, and the encodings that the chat caches
// store and read back.
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/channels_models.h"
#include "halvoren_api/model/chat_content_models.h"
#include "halvoren_api/model/chat_folders_models.h"
#include "halvoren_api/model/chat_invites_models.h"
#include "halvoren_api/model/chat_pins_models.h"
#include "halvoren_api/model/chats_models.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/moderation_models.h"
#include "halvoren_api/model/polls_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::roundTrip;

const testing::ModelCodecs& chatModels() {
  static const testing::ModelCodecs byName = {
      {"ChatResponse", roundTrip<ChatResponse>()},
      {"ChatListItemResponse", roundTrip<ChatListItemResponse>()},
      {"LastMessageResponse", roundTrip<LastMessageResponse>()},
      {"ChatMembershipResponse", roundTrip<ChatMembershipResponse>()},
      {"ChatsUnreadTotalResponse", roundTrip<ChatsUnreadTotalResponse>()},
      {"CreateChatRequest", roundTrip<CreateChatRequest>()},
      {"AddChatParticipantsRequest", roundTrip<AddChatParticipantsRequest>()},
      {"UpdateChatParticipantCapabilitiesRequest", roundTrip<UpdateChatParticipantCapabilitiesRequest>()},
      {"MarkReadRequest", roundTrip<MarkReadRequest>()},
      {"ListChatsApiResponse", roundTrip<ListChatsApiResponse>()},
      {"GetPersonalChatWithApiResponse", roundTrip<GetPersonalChatWithApiResponse>()},
      {"PollResponse", roundTrip<PollResponse>()},
      {"VotePollRequest", roundTrip<VotePollRequest>()},
      {"CreatePollRequest", roundTrip<CreatePollRequest>()},
      {"MessageResponse", roundTrip<MessageResponse>()},
      {"MessageAttachmentResponse", roundTrip<MessageAttachmentResponse>()},
      {"ReactionResponse", roundTrip<ReactionResponse>()},
      {"SendMessageRequest", roundTrip<SendMessageRequest>()},
      {"EditMessageRequest", roundTrip<EditMessageRequest>()},
      {"GetMessageHistoryApiResponse", roundTrip<GetMessageHistoryApiResponse>()},
      {"PinnedMessageResponse", roundTrip<PinnedMessageResponse>()},
      {"CreateChatInviteRequest", roundTrip<CreateChatInviteRequest>()},
      {"ChatInviteResponse", roundTrip<ChatInviteResponse>()},
      {"ChatInvitePreviewResponse", roundTrip<ChatInvitePreviewResponse>()},
      {"ChatFolderResponse", roundTrip<ChatFolderResponse>()},
      {"ChatMediaItemResponse", roundTrip<ChatMediaItemResponse>()},
      {"AvailableChannelItem", roundTrip<AvailableChannelItem>()},
      {"MessageReportResponse", roundTrip<MessageReportResponse>()},
  };
  return byName;
}

// Required keys of a chat, each case adding what it looks at.
constexpr const char* kChat = R"({"id":1,"type":"GROUP","participants":[],"canPostMessage":true)";
constexpr const char* kChatRow = R"({"id":1,"type":"PERSONAL","participants":[],"canPostMessage":true)";
constexpr const char* kMessage =
    R"({"id":5,"chatId":1,"type":"TEXT","content":"hi","sentAt":"2024-03-01T10:00:00Z")";
constexpr const char* kPoll = R"("question":"Q","options":[{"optionId":1,"text":"A","voteCount":2}],)"
                              R"("totalVoters":2,"multiChoice":false,"anonymous":false,"closed":false)";
constexpr const char* kMedia = R"({"mediaUploadId":3,"messageId":4,"sentAt":"2024-03-01T10:00:00Z",)"
                               R"("messageType":"IMAGE","contentType":"image/png","sizeBytes":10)";
constexpr const char* kChatMeta = R"("success":true,"error":null,"meta":{"requestId":"r"})";

class ChatModelsTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(ChatModelsTest, ReadAndWriteTheirOwnWay) {
  const std::string chat = kChat, row = kChatRow, message = kMessage, poll = kPoll, media = kMedia,
                    meta = kChatMeta;
  const testing::NamedModelCase cases[] = {
      // Required keys that take a default on null; the optional flags default to false; orgOwned first;
      // a date with an offset is a UTC instant.
      {"chat defaults", "ChatResponse",
       chat +
           R"(,"crossChurch":null,"historyVisibleToNewMembers":null,"createdAt":"2024-03-01T12:00:00+03:00"})",
       R"({"orgOwned":false,"id":1,"type":"GROUP","participants":[],"canPostMessage":true,"crossChurch":false,)"
       R"("mandatory":false,"savedSelf":false,"serviceChat":false,"workspaceNotice":false,)"
       R"("platformBroadcast":false,"historyVisibleToNewMembers":true,"createdAt":"2024-03-01T09:00:00.000Z"})"},
      {"chat without the history flag", "ChatResponse",
       chat + R"(,"crossChurch":true,"createdAt":"2024-03-01T09:00:00Z"})", nullptr, "ChatResponse",
       "historyVisibleToNewMembers", "Required keys are missing: historyVisibleToNewMembers."},
      {"chat without two required keys", "ChatResponse", chat + R"(,"createdAt":"2024-03-01T09:00:00Z"})",
       nullptr, "ChatResponse", "crossChurch",
       "Required keys are missing: crossChurch, historyVisibleToNewMembers."},
      {"role outside the enum", "ChatResponse",
       chat +
           R"(,"crossChurch":false,"historyVisibleToNewMembers":false,"myRole":"GUEST","createdAt":"2024-03-01T09:00:00Z"})",
       nullptr, "ChatResponse", "myRole",
       "`GUEST` is not one of the supported values: OWNER, ADMIN, MEMBER, EXTERNAL_GUEST"},
      {"bad participant names the user model", "ChatResponse",
       std::string(R"({"id":1,"type":"GROUP","participants":[{"id":2}],"canPostMessage":true,)") +
           R"("crossChurch":false,"historyVisibleToNewMembers":true,"createdAt":"2024-03-01T09:00:00Z"})",
       nullptr, "ChatUserResponse", "firstName", "Required keys are missing: firstName."},
      {"capability that is not text", "ChatResponse",
       chat +
           R"(,"crossChurch":false,"historyVisibleToNewMembers":true,"myCapabilities":["REACT",1],"createdAt":"2024-03-01T09:00:00Z"})",
       nullptr, "ChatResponse", "myCapabilities", "Expected a string, but got a number."},
      // A chat list row: unread count 0, flags false, no last message written when there is none.
      {"chat row defaults", "ChatListItemResponse",
       row + R"(,"crossChurch":null,"unreadCount":null,"createdAt":"2024-03-01T09:00:00Z"})",
       R"({"id":1,"type":"PERSONAL","participants":[],"unreadCount":0,"canPostMessage":true,"canDelete":false,)"
       R"("crossChurch":false,"muted":false,"pinned":false,"archived":false,"savedSelf":false,"serviceChat":false,)"
       R"("workspaceNotice":false,"platformBroadcast":false,"createdAt":"2024-03-01T09:00:00.000Z"})"},
      {"chat row without crossChurch", "ChatListItemResponse",
       row + R"(,"createdAt":"2024-03-01T09:00:00Z"})", nullptr, "ChatListItemResponse", "crossChurch",
       "Required keys are missing: crossChurch."},
      // The one key written as null.
      {"last message without author", "LastMessageResponse",
       R"({"id":3,"senderId":null,"content":"c","sentAt":"2024-03-01T09:00:00.5Z"})",
       R"({"id":3,"senderId":null,"content":"c","sentAt":"2024-03-01T09:00:00.500Z"})"},
      {"last message without the author key", "LastMessageResponse",
       R"({"id":3,"content":"c","sentAt":"2024-03-01T09:00:00Z"})", nullptr, "LastMessageResponse",
       "senderId", "Required keys are missing: senderId."},
      {"membership lacking a key", "ChatMembershipResponse", R"({"chatId":1,"muted":true,"pinned":false})",
       nullptr, "ChatMembershipResponse", "archived", "Required keys are missing: archived."},
      {"unread total alone", "ChatsUnreadTotalResponse", R"({"total":4})", R"({"total":4})"},
      {"empty create request", "CreateChatRequest", "{}", R"({"mandatory":false,"commentsEnabled":true})"},
      {"repeated ids kept once", "AddChatParticipantsRequest", R"({"userIds":[7,7,9]})",
       R"({"userIds":[7,9]})"},
      {"capabilities reset", "UpdateChatParticipantCapabilitiesRequest", "{}", "{}"},
      {"capabilities emptied", "UpdateChatParticipantCapabilitiesRequest", R"({"capabilities":[]})",
       R"({"capabilities":[]})"},
      {"integer with a fraction", "MarkReadRequest", R"({"messageId":12.9})", R"({"messageId":12})"},
      {"integer as text", "MarkReadRequest", R"({"messageId":"12"})", nullptr, "MarkReadRequest", "messageId",
       "Expected a number, but got a string."},
      // Page envelopes: pagination is required and never null.
      {"page without pagination", "ListChatsApiResponse", "{" + meta + R"(,"data":[]})", nullptr,
       "ListChatsApiResponse", "pagination", "Required keys are missing: pagination."},
      {"page with null pagination", "ListChatsApiResponse", "{" + meta + R"(,"data":[],"pagination":null})",
       nullptr, "ListChatsApiResponse", "pagination", "Expected an object, but got null."},
      {"pagination without hasMore", "ListChatsApiResponse",
       "{" + meta + R"(,"data":[],"pagination":{"cursor":"c"}})", nullptr, "CursorPagination", "hasMore",
       "Required keys are missing: hasMore."},
      {"bad row type names the row model", "ListChatsApiResponse",
       "{" + meta + R"(,"data":[)" + row + R"(,"crossChurch":false,"createdAt":"2024-03-01T09:00:00Z"},)" +
           R"({"id":2,"type":"DIRECT","participants":[],"canPostMessage":true,"crossChurch":false,)" +
           R"("createdAt":"2024-03-01T09:00:00Z"}],"pagination":{"hasMore":false}})",
       nullptr, "ChatListItemResponse", "type",
       "`DIRECT` is not one of the supported values: PERSONAL, GROUP, CHANNEL"},
      {"history page with only hasMore", "GetMessageHistoryApiResponse",
       "{" + meta + R"(,"data":[],"pagination":{"hasMore":true}})",
       R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r"},"pagination":{"hasMore":true}})"},
      {"personal chat absent", "GetPersonalChatWithApiResponse", "{" + meta + R"(,"data":null})",
       R"({"success":true,"data":null,"error":{},"meta":{"requestId":"r"}})"},
      {"personal chat reply without data", "GetPersonalChatWithApiResponse", "{" + meta + "}", nullptr,
       "GetPersonalChatWithApiResponse", "data", "Required keys are missing: data."},
      // Polls.
      {"poll", "PollResponse", "{" + poll + R"(,"myVotes":[1]})",
       R"({"question":"Q","options":[{"optionId":1,"text":"A","voteCount":2}],"totalVoters":2,)"
       R"("multiChoice":false,"anonymous":false,"closed":false,"myVotes":[1]})"},
      {"poll with null votes", "PollResponse", "{" + poll + R"(,"myVotes":null})", nullptr, "PollResponse",
       "myVotes", "Expected an array, but got null."},
      {"poll without votes", "PollResponse", "{" + poll + "}", nullptr, "PollResponse", "myVotes",
       "Required keys are missing: myVotes."},
      {"vote once per option", "VotePollRequest", R"({"optionIds":[3,3,5]})", R"({"optionIds":[3,5]})"},
      {"poll request flags", "CreatePollRequest", R"({"question":"Q","options":["a","b"],"anonymous":null})",
       R"({"question":"Q","options":["a","b"],"multiChoice":false,"anonymous":false})"},
      // Messages: contentVersion 1 by default, kinds as plain text, body entries must not be null at the top.
      {"message defaults", "MessageResponse", message + "}",
       R"({"id":5,"chatId":1,"type":"TEXT","content":"hi","sentAt":"2024-03-01T10:00:00.000Z","contentVersion":1})"},
      {"voice message with waveform and an unknown kind kept", "MessageResponse",
       message +
           R"(,"contentVersion":3,"serviceKind":"X","body":{"durationMs":1200,"waveform":[0,5,31,12],"meta":{"a":null}}})",
       R"({"id":5,"chatId":1,"type":"TEXT","content":"hi","sentAt":"2024-03-01T10:00:00.000Z",)"
       R"("body":{"durationMs":1200,"waveform":[0,5,31,12],"meta":{"a":null}},"contentVersion":3,"serviceKind":"X"})"},
      {"body entry null", "MessageResponse", message + R"(,"body":{"durationMs":null}})", nullptr,
       "MessageResponse", "body", "Expected a value, but got null."},
      {"message content null", "MessageResponse",
       R"({"id":5,"chatId":1,"type":"FUTURE","content":null,"sentAt":"2024-03-01T10:00:00Z"})", nullptr,
       "MessageResponse", "content", "Expected a string, but got null."},
      {"poll message", "MessageResponse",
       message + R"(,"type":"POLL","poll":{)" + poll + R"(,"myVotes":[]}})",
       R"({"id":5,"chatId":1,"type":"POLL","content":"hi","sentAt":"2024-03-01T10:00:00.000Z","contentVersion":1,)"
       R"("poll":{"question":"Q","options":[{"optionId":1,"text":"A","voteCount":2}],"totalVoters":2,)"
       R"("multiChoice":false,"anonymous":false,"closed":false,"myVotes":[]}})"},
      {"attachment urls without original", "MessageAttachmentResponse",
       R"({"mediaUploadId":1,"kind":"CHAT_IMAGE","urls":{"thumbnails":{}}})", nullptr,
       "MessageAttachmentUrls", "original", "Required keys are missing: original."},
      {"attachment without deleted", "MessageAttachmentResponse",
       R"({"mediaUploadId":1,"kind":"CHAT_NEW","urls":{"original":"o","thumbnails":{"small":"s"}}})",
       R"({"mediaUploadId":1,"kind":"CHAT_NEW","urls":{"original":"o","thumbnails":{"small":"s"}}})"},
      {"reacted by me null", "ReactionResponse", R"({"emoji":"x","count":2,"reactedByMe":null})",
       R"({"emoji":"x","count":2,"reactedByMe":false})"},
      {"reacted by me missing", "ReactionResponse", R"({"emoji":"x","count":2})", nullptr, "ReactionResponse",
       "reactedByMe", "Required keys are missing: reactedByMe."},
      {"empty send request", "SendMessageRequest", "{}", "{}"},
      {"forward alone", "SendMessageRequest", R"({"forwardedFrom":{"messageId":2,"chatId":1}})",
       R"({"forwardedFrom":{"chatId":1,"messageId":2}})"},
      {"edit keeping no attachment", "EditMessageRequest", R"({"content":"c","keepAttachmentIds":[]})",
       R"({"content":"c","keepAttachmentIds":[]})"},
      // Pins, reports, invites.
      {"pin with an unfamiliar scope", "PinnedMessageResponse",
       R"({"messageId":1,"type":"TEXT","pinnedAt":"2024-03-01T10:00:00-02:00","sentAt":"2024-03-01T09:00:00Z","scope":"whatever"})",
       R"({"messageId":1,"type":"TEXT","pinnedAt":"2024-03-01T12:00:00.000Z","sentAt":"2024-03-01T09:00:00.000Z",)"
       R"("scope":"whatever"})"},
      {"report with a bad date", "MessageReportResponse", R"({"id":1,"status":"NEW","createdAt":"soon"})",
       nullptr, "MessageReportResponse", "createdAt", "Invalid date format"},
      {"empty invite request", "CreateChatInviteRequest", "{}",
       R"({"unlimitedUses":false,"expiresInDays":7})"},
      {"invite defaults", "ChatInviteResponse",
       R"({"id":1,"token":"t","expiresAt":"2024-03-08T09:00:00Z","createdAt":"2024-03-01T09:00:00Z","usedCount":null})",
       R"({"id":1,"token":"t","unlimitedUses":false,"usedCount":0,"expiresAt":"2024-03-08T09:00:00.000Z",)"
       R"("createdAt":"2024-03-01T09:00:00.000Z"})"},
      {"invite without expiry", "ChatInviteResponse",
       R"({"id":1,"token":"t","createdAt":"2024-03-01T09:00:00Z"})", nullptr, "ChatInviteResponse",
       "expiresAt", "Required keys are missing: expiresAt."},
      {"preview with status alone", "ChatInvitePreviewResponse", R"({"status":"EXHAUSTED"})",
       R"({"status":"EXHAUSTED"})"},
      {"preview with an unknown status", "ChatInvitePreviewResponse", R"({"status":"PAUSED"})", nullptr,
       "ChatInvitePreviewResponse", "status",
       "`PAUSED` is not one of the supported values: ACTIVE, EXPIRED, EXHAUSTED, REVOKED"},
      // Folders, media, channels.
      {"folder without neverChatIds", "ChatFolderResponse",
       R"({"id":"f","kind":"CUSTOM","rules":{},"alwaysChatIds":[]})", nullptr, "ChatFolderResponse",
       "neverChatIds", "Required keys are missing: neverChatIds."},
      {"folder of an unfamiliar kind", "ChatFolderResponse",
       R"({"id":"f","kind":"LATER","rules":{"onlyUnread":true,"hideMuted":null},"alwaysChatIds":[1],"neverChatIds":[]})",
       R"({"id":"f","kind":"LATER","rules":{"onlyUnread":true},"alwaysChatIds":[1],"neverChatIds":[]})"},
      {"media thumbnails in their order", "ChatMediaItemResponse",
       media + R"(,"thumbnails":{"240":"a","1280":""}})",
       R"({"mediaUploadId":3,"messageId":4,"sentAt":"2024-03-01T10:00:00.000Z","messageType":"IMAGE",)"
       R"("contentType":"image/png","sizeBytes":10,"thumbnails":{"240":"a","1280":""}})"},
      {"media thumbnail that is a number", "ChatMediaItemResponse", media + R"(,"thumbnails":{"240":1}})",
       nullptr, "ChatMediaItemResponse", "thumbnails", "Expected a string, but got a number."},
      {"media thumbnails null", "ChatMediaItemResponse", media + R"(,"thumbnails":null})", nullptr,
       "ChatMediaItemResponse", "thumbnails", "Expected an object, but got null."},
      {"channel without its join flags", "AvailableChannelItem", R"({"id":1,"name":"N","chatType":"FORUM"})",
       nullptr, "AvailableChannelItem", "selfJoin", "Required keys are missing: selfJoin, joined."},
  };
  testing::expectNamedModelCases(chatModels(), cases);
}

// What the chat caches store must read back to the same values and the same text.
TEST_F(ChatModelsTest, CachedFormsReadBackUnchanged) {
  const QByteArray chat =
      R"({"orgOwned":true,"id":10,"workspaceId":3,"type":"CHANNEL","name":"News","description":"d","avatarUrl":"a",)"
      R"("participants":[{"id":2,"firstName":"Anna","lastName":"K","username":"anna","avatarUrl":"u"}],)"
      R"("canPostMessage":false,"crossChurch":true,"otherLastReadMessageId":99,)"
      R"("otherLastSeenAt":"2024-03-01T09:30:00.123Z","channelVisibility":"BY_INVITE","subscriberCount":40,)"
      R"("mandatory":true,"savedSelf":false,"serviceChat":false,"workspaceNotice":true,"platformBroadcast":false,)"
      R"("discussionChatId":11,"taskId":12,"historyVisibleToNewMembers":false,)"
      R"("defaultMemberCapabilities":["SEND_MESSAGE","PIN_MESSAGE"],"myRole":"EXTERNAL_GUEST",)"
      R"("myCapabilities":[],"canModerateMessages":true,"canPinMessages":false,"createdAt":"2023-12-31T23:00:00.000Z"})";
  const QByteArray message =
      R"({"id":5,"chatId":1,"senderId":2,"senderName":"Anna","type":"ALBUM","content":"c",)"
      R"("sentAt":"2024-03-01T10:00:00.000Z","attachments":[{"mediaUploadId":8,"kind":"CHAT_VIDEO",)"
      R"("urls":{"original":"o","thumbnails":{"tile":"t"}},"sizeBytes":100,"deleted":false,"width":640,"height":480,)"
      R"("durationMs":3000,"posterMediaUploadId":9}],"body":{"durationMs":3000},"editedAt":"2024-03-01T11:00:00.000",)"
      R"("replyToMessageId":4,"replyTo":{"messageId":4,"type":"TEXT","preview":"p"},"contentVersion":2,)"
      R"("reactions":[{"emoji":"x","count":1,"reactedByMe":true,"reactors":[{"id":2,"firstName":"Anna"}]}],)"
      R"("sharedContact":{"userId":6,"firstName":"B"},"forwardedFrom":{"chatTitle":"T"},)"
      R"("question":{"questionId":1,"status":"OPEN","answersCount":0,"author":{"id":3,"firstName":"C"}}})";
  const auto check = [](const QByteArray& text, auto read) {
    const auto first = read(Json::parse(text.toStdString()));
    const QByteArray written = foundation::dumpJson(first.toJson());
    EXPECT_EQ(written, text);
    EXPECT_EQ(read(Json::parse(written.toStdString())), first);
  };
  check(chat, [](const Json& j) { return ChatResponse::fromJson(j); });
  check(message, [](const Json& j) { return MessageResponse::fromJson(j); });
}

}  // namespace
}  // namespace halvoren::api
