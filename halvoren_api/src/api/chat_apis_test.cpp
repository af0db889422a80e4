// The chat family's operations against the fake transport: the request each one builds (method, path,
// query order, headers, body) and how their replies decode or fail.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/channel_audience_api.h"
#include "halvoren_api/api/chat_api.h"
#include "halvoren_api/api/chat_content_api.h"
#include "halvoren_api/api/chat_folder_api.h"
#include "halvoren_api/api/chat_invite_api.h"
#include "halvoren_api/api/chat_participant_api.h"
#include "halvoren_api/api/message_api.h"
#include "halvoren_api/api/moderation_api.h"
#include "halvoren_api/api/pin_api.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class ChatApisTest : public testing::ApiTest {};

TEST_F(ChatApisTest, EachOperationBuildsItsRequest) {
  ChatApi chats(client);
  MessageApi messages(client);
  ChatParticipantApi participants(client);
  ChatInviteApi invites(client);
  PinApi pins(client);
  ChatContentApi content(client);
  ChatFolderApi folders(client);
  ChannelAudienceApi channels(client);
  ModerationApi moderation(client);
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;                 // after https://api.example.com
    std::optional<QByteArray> body;  // none: no body and no content type
    std::optional<QString> idempotencyKey = std::nullopt;
  };
  const Case cases[] = {
      {"chat list with only what is always sent", [&] { runTask(clock, chats.listChats(20, false)); }, "GET",
       "/api/v1/chats?size=20&archived=false", std::nullopt},
      {"chat list with every filter, ids repeated",
       [&] {
         runTask(clock, chats.listChats(30, true, u"c/1"_s, u"ALL"_s, u"a b"_s, QList<qint64>{5, 9}));
       },
       "GET", "/api/v1/chats?cursor=c%2F1&size=30&archived=true&scope=ALL&q=a+b&ids=5&ids=9", std::nullopt},
      {"chat list with an empty id list",
       [&] { runTask(clock, chats.listChats(20, false, {}, {}, {}, QList<qint64>{})); }, "GET",
       "/api/v1/chats?size=20&archived=false", std::nullopt},
      {"common chats, fixed size", [&] { runTask(clock, chats.listCommonChats(3)); }, "GET",
       "/api/v1/chats/common-with/3?size=20", std::nullopt},
      {"typing: POST without a body", [&] { runTask(clock, chats.sendTyping(4)); }, "POST",
       "/api/v1/chats/4/typing", std::nullopt},
      {"read mark", [&] { runTask(clock, chats.markChatAsRead(4, MarkReadRequest{.messageId = 77})); },
       "POST", "/api/v1/chats/4/read", QByteArray(R"({"messageId":77})")},
      {"membership change sends only what changes",
       [&] { runTask(clock, chats.updateChatMembership(4, UpdateChatMembershipRequest{.muted = true})); },
       "PATCH", "/api/v1/chats/4/membership", QByteArray(R"({"muted":true})")},
      {"avatar finalised",
       [&] { runTask(clock, chats.finalizeChatAvatar(4, MediaUploadFinalizeRequest{.mediaUploadId = 8})); },
       "POST", "/api/v1/chats/4/avatar/finalize", QByteArray(R"({"mediaUploadId":8})")},
      {"saved chat", [&] { runTask(clock, chats.createSavedChat()); }, "POST", "/api/v1/chats/saved",
       std::nullopt},
      {"message sent with the caller's key",
       [&] { runTask(clock, messages.sendMessage(42, u"local-1"_s, SendMessageRequest{.sharedUserId = 6})); },
       "POST", "/api/v1/chats/42/messages", QByteArray(R"({"sharedUserId":6})"), u"local-1"_s},
      {"forward",
       [&] {
         runTask(clock, messages.sendMessage(
                            42, u"fresh"_s, SendMessageRequest{.forwardedFrom = MessageForwardSource{1, 2}}));
       },
       "POST", "/api/v1/chats/42/messages", QByteArray(R"({"forwardedFrom":{"chatId":1,"messageId":2}})"),
       u"fresh"_s},
      {"poll created with the caller's key",
       [&] {
         runTask(clock,
                 messages.createPoll(42, u"local-2"_s,
                                     CreatePollRequest{.question = u"Q"_s, .options = {u"a"_s, u"b"_s}}));
       },
       "POST", "/api/v1/chats/42/polls",
       QByteArray(R"({"question":"Q","options":["a","b"]})"),  // flags left out: the server reads false
       u"local-2"_s},
      {"newest history page", [&] { runTask(clock, messages.getMessageHistory(42)); }, "GET",
       "/api/v1/chats/42/messages?size=50", std::nullopt},
      {"older page of a thread", [&] { runTask(clock, messages.getMessageHistory(42, u"c1"_s, 7)); }, "GET",
       "/api/v1/chats/42/messages?cursor=c1&size=50&threadRootMessageId=7", std::nullopt},
      {"search across chats",
       [&] { runTask(clock, messages.searchAllMessages(u"hi"_s, QList{u"FILE"_s}, u"ALL"_s)); }, "GET",
       "/api/v1/messages/search?q=hi&types=FILE&size=20&scope=ALL", std::nullopt},
      {"search across chats, nothing optional", [&] { runTask(clock, messages.searchAllMessages(u"hi"_s)); },
       "GET", "/api/v1/messages/search?q=hi&size=20", std::nullopt},
      {"readers", [&] { runTask(clock, messages.listMessageReaders(7, 9)); }, "GET",
       "/api/v1/chats/7/messages/9/readers?size=20", std::nullopt},
      {"search in a chat", [&] { runTask(clock, messages.searchChatMessages(7, u"x"_s, u"c"_s)); }, "GET",
       "/api/v1/chats/7/messages/search?q=x&cursor=c&size=50", std::nullopt},
      {"reaction added in the body",
       [&] { runTask(clock, messages.addReaction(7, 9, AddReactionRequest{u"\U0001F44D"_s})); }, "POST",
       "/api/v1/chats/7/messages/9/reactions", QByteArray("{\"emoji\":\"\xF0\x9F\x91\x8D\"}")},
      {"reaction removed through the query",
       [&] { runTask(clock, messages.removeReaction(7, 9, u"\U0001F44D"_s)); }, "DELETE",
       "/api/v1/chats/7/messages/9/reactions?emoji=%F0%9F%91%8D", std::nullopt},
      {"vote",
       [&] {
         runTask(clock, messages.votePoll(7, 9, VotePollRequest{{3, 5}}));
       },
       "POST", "/api/v1/chats/7/messages/9/votes", QByteArray(R"({"optionIds":[3,5]})")},
      {"vote taken back", [&] { runTask(clock, messages.retractVote(7, 9)); }, "DELETE",
       "/api/v1/chats/7/messages/9/votes", std::nullopt},
      {"edit", [&] { runTask(clock, messages.editMessage(7, 9, EditMessageRequest{.content = u"c"_s})); },
       "PATCH", "/api/v1/chats/7/messages/9", QByteArray(R"({"content":"c"})")},
      {"participant removed", [&] { runTask(clock, participants.removeChatParticipant(7, 5)); }, "DELETE",
       "/api/v1/chats/7/participants/5", std::nullopt},
      {"role changed",
       [&] {
         runTask(clock, participants.updateChatParticipantRole(7, 5, UpdateChatRoleRequest{ChatRole::ADMIN}));
       },
       "PATCH", "/api/v1/chats/7/participants/5", QByteArray(R"({"role":"ADMIN"})")},
      {"capabilities back to the role's",
       [&] { runTask(clock, participants.updateChatParticipantCapabilities(7, 5, {})); }, "PATCH",
       "/api/v1/chats/7/participants/5/capabilities", QByteArray("{}")},
      {"participants added once each",
       [&] {
         runTask(clock, participants.addChatParticipants(7, AddChatParticipantsRequest{{5, 6}}));
       },
       "POST", "/api/v1/chats/7/participants", QByteArray(R"({"userIds":[5,6]})")},
      {"invite preview, token kept in one segment",
       [&] { runTask(clock, invites.previewChatInvite(u"a/b?c#d"_s)); }, "GET",
       "/api/v1/public/chat-invites/a%2Fb%3Fc%23d", std::nullopt},
      {"invite accepted without consent",
       [&] { runTask(clock, invites.acceptChatInvite(u"Tok-1_z"_s, AcceptChatInviteRequest{})); }, "POST",
       "/api/v1/chats/invites/Tok-1_z/accept", QByteArray("{}")},
      {"invite revoked", [&] { runTask(clock, invites.revokeChatInvite(7, 3)); }, "DELETE",
       "/api/v1/chats/7/invites/3", std::nullopt},
      {"pin: POST without a body", [&] { runTask(clock, pins.pinMessage(7, 9, u"S"_s)); }, "POST",
       "/api/v1/chats/7/messages/9/pin?scope=S", std::nullopt},
      {"every pin removed", [&] { runTask(clock, pins.unpinAllMessages(7, u"S"_s)); }, "DELETE",
       "/api/v1/chats/7/pins?scope=S", std::nullopt},
      {"media page, first", [&] { runTask(clock, content.listChatMedia(42)); }, "GET",
       "/api/v1/chats/42/media?size=60", std::nullopt},
      {"file page with a cursor",
       [&] { runTask(clock, content.listChatMedia(42, QList{u"FILE"_s}, u"c"_s)); }, "GET",
       "/api/v1/chats/42/media?types=FILE&cursor=c&size=60", std::nullopt},
      {"links", [&] { runTask(clock, content.listChatLinks(42)); }, "GET", "/api/v1/chats/42/links?size=30",
       std::nullopt},
      {"folder set replaced",
       [&] { runTask(clock, folders.replaceMyChatFolders(ReplaceChatFoldersRequest{})); }, "PUT",
       "/api/v1/me/chat-folders", QByteArray(R"({"folders":[]})")},
      {"available channels", [&] { runTask(clock, channels.listAvailableChannels(7)); }, "GET",
       "/api/v1/chats/available-channels?workspaceId=7", std::nullopt},
      {"report",
       [&] { runTask(clock, moderation.reportMessage(42, 1001, ReportMessageRequest{.reason = u"SPAM"_s})); },
       "POST", "/api/v1/chats/42/messages/1001/report", QByteArray(R"({"reason":"SPAM"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), QByteArray("https://api.example.com") + c.url, c.body);
    const auto& sent = lastRequest();
    EXPECT_EQ(sent.headers.value(u"Idempotency-Key"_s), c.idempotencyKey);
  }
}

TEST_F(ChatApisTest, RepliesDecodeIntoTheirEnvelopes) {
  transport->enqueue(FakeReply::json(200, envelope(Json::array({{{"messageId", 1},
                                                                 {"type", "TEXT"},
                                                                 {"pinnedAt", "2024-03-01T10:00:00Z"},
                                                                 {"sentAt", "2024-03-01T09:00:00Z"},
                                                                 {"scope", "CHAT"}}}))));
  const auto pinned = runTask(clock, PinApi(client).getPins(7));
  ASSERT_TRUE(pinned.data);
  ASSERT_EQ(pinned.data->data.size(), 1);
  EXPECT_EQ(pinned.data->data[0].scope, u"CHAT"_s);

  // The shared empty envelope reads any data, null included.
  transport->enqueue(FakeReply::json(200, envelope(nullptr)));
  EXPECT_TRUE(runTask(clock, MessageApi(client).deleteMessage(7, 9)).data);

  // An envelope that no operation asks for is still known by its name.
  const Json poll = {{"question", "Q"},         {"options", Json::array()}, {"totalVoters", 0},
                     {"multiChoice", false},    {"anonymous", true},        {"closed", true},
                     {"myVotes", Json::array()}};
  const auto closed = deserialize<ClosePollApiResponse>(envelope(poll), u"ClosePollApiResponse"_s);
  EXPECT_TRUE(closed.data.closed);
}

TEST_F(ChatApisTest, AnUndecodableReplyFailsAsUnknownWithItsStatus) {
  struct Case {
    const char* what;
    Json reply;
    std::function<std::optional<foundation::HttpException>()> send;
    const char* className;
    const char* key;
  };
  const Json noPagination = envelope(Json::array());
  Json nullPoll = envelope(nullptr);
  Json emptyPins = envelope(nullptr);
  emptyPins.erase("data");
  const Case cases[] = {
      {"page without pagination", noPagination,
       [&] { return httpFailure(clock, MessageApi(client).getMessageHistory(42)); },
       "GetMessageHistoryApiResponse", "pagination"},
      {"poll reply with null data", nullPoll,
       [&] { return httpFailure(clock, MessageApi(client).votePoll(7, 9, {})); }, "VotePollApiResponse",
       "data"},
      {"void reply without data", emptyPins,
       [&] { return httpFailure(clock, ChatInviteApi(client).revokeChatInvite(7, 3)); }, "VoidApiResponse",
       "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::json(201, c.reply));
    EXPECT_EQ(decodeFault(c.send(), 201), u"%1.%2"_s.arg(QLatin1String(c.className), QLatin1String(c.key)));
  }

  // A refusal is the client's own failure; nothing is decoded.
  transport->enqueue(FakeReply::json(404, Json::object()));
  const auto refused = httpFailure(clock, ChatApi(client).getChat(1));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), HttpErrorKind::badResponse);
}

}  // namespace
}  // namespace halvoren::api
