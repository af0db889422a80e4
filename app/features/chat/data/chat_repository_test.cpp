// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_repository.h"

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_invite_link.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_invite_preview.h"
#include "app/features/chat/domain/chat_membership_outcome.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/chat_participant_info.h"
#include "app/features/chat/domain/chat_role.h"
#include "app/features/chat/domain/chat_search_results.h"
#include "app/features/chat/domain/invite_accept_outcome.h"
#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/domain/pinned_message.h"
#include "app/features/chat/domain/unread_totals.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QUuid>

#include <functional>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

class ChatRepositoryTest : public testing::ChatRepositoryTestBase {
 protected:
  static Json poll() {
    return {{"question", "Tea?"},
            {"options", Json::array({{{"optionId", 1}, {"text", "Yes"}, {"voteCount", 1}}})},
            {"totalVoters", 1},
            {"multiChoice", false},
            {"anonymous", false},
            {"closed", false},
            {"myVotes", Json::array({1})}};
  }
  static Json pin(qint64 messageId, const char* scope) {
    return {{"messageId", messageId},
            {"type", "TEXT"},
            {"pinnedAt", "2026-03-01T10:00:00.000Z"},
            {"sentAt", "2026-03-01T09:00:00.000Z"},
            {"scope", scope}};
  }
  static Json participantJson(qint64 id, const char* role) {
    return {{"id", id}, {"role", role}, {"firstName", "M"}, {"joinedAt", "2026-01-01T00:00:00.000Z"}};
  }
  std::optional<QString> header(const QString& name, qsizetype i = -1) const {
    return request(i).headers.value(name);
  }
  // The exception an awaited call ends with, or none.
  template <typename T>
  std::optional<ChatException> chatFailure(QCoro::Task<T> task) {
    try {
      await(std::move(task));
    } catch (const ChatException& e) {
      return e;
    }
    return std::nullopt;
  }
};

TEST_F(ChatRepositoryTest, SendsCarryTheLocalIdAsTheirIdempotencyKeyAndForwardsAFreshOne) {
  transport->setResponder([](const foundation::TransportRequest&) { return ok(envelope(message(50, 1))); });
  const ChatMessage sent = await(repo->sendText(1, 7, u"local-1"_s, u"Amen"_s, 40));
  EXPECT_TRUE(sent.isMine);
  EXPECT_EQ(request().method, "POST");
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/messages"_s);
  EXPECT_EQ(header(u"Idempotency-Key"_s), u"local-1"_s);
  EXPECT_EQ(body(), Json({{"content", "Amen"}, {"replyToMessageId", 40}}));

  await(repo->sendSharedContact(1, 7, u"local-2"_s, 99));
  EXPECT_EQ(header(u"Idempotency-Key"_s), u"local-2"_s);
  EXPECT_EQ(body(), Json({{"sharedUserId", 99}}));

  EXPECT_EQ(await(repo->forwardMessage(5, 1, 2)), 50);
  EXPECT_EQ(await(repo->forwardMessage(5, 1, 2)), 50);
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/2/messages"_s);
  EXPECT_EQ(body(), Json({{"forwardedFrom", {{"chatId", 1}, {"messageId", 5}}}}));
  const QString first = header(u"Idempotency-Key"_s, -2).value_or(QString());
  const QString second = header(u"Idempotency-Key"_s).value_or(QString());
  EXPECT_NE(first, second) << "each forward is a new forward";
  EXPECT_EQ(QUuid::fromString(first).version(), QUuid::Random);

  transport->setResponder(nullptr);
  transport->enqueue(ok(envelope(message(51, 1))));
  await(repo->createPoll(1, 7, u"local-3"_s, u"Tea?"_s, {u"Yes"_s, u"No"_s}, true));
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/polls"_s);
  EXPECT_EQ(header(u"Idempotency-Key"_s), u"local-3"_s);
  EXPECT_EQ(body(), Json({{"question", "Tea?"}, {"options", {"Yes", "No"}}, {"multiChoice", true}}));
}

TEST_F(ChatRepositoryTest, AMediaSendCleansItsAttachmentMetadata) {
  struct Case {
    const char* what;
    MediaMessage media;
    Json expected;
  };
  const Json photoBody = {{"caption", "x"}, {"album", true}};
  const Case cases[] = {
      {"an empty caption and only a zero upload id",
       {.mediaUploadIds = {3}, .attachmentsMeta = QList<Json>{Json{{"mediaUploadId", 0}}}, .caption = u""_s},
       {{"mediaUploadIds", Json::array({3})}}},
      {"fractions dropped, values below 1 left out, objects without an id skipped",
       {.mediaUploadIds = {12},
        .attachmentsMeta =
            QList<Json>{Json{{"mediaUploadId", 12.0}, {"width", 640}, {"height", 0}, {"durationMs", "9"}},
                        Json{{"width", 5}}, Json("not an object")},
        .body = photoBody,
        .caption = u"Пасха"_s,
        .replyToMessageId = 4},
       {{"content", "Пасха"},
        {"mediaUploadIds", Json::array({12})},
        {"attachmentsMeta", Json::array({Json{{"mediaUploadId", 12}, {"width", 640}}})},
        {"body", photoBody},
        {"replyToMessageId", 4}}},
  };
  transport->setResponder([](const foundation::TransportRequest&) { return ok(envelope(message(50, 1))); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    await(repo->sendMedia(1, 7, u"local"_s, c.media));
    EXPECT_EQ(body(), c.expected);
  }
}

TEST_F(ChatRepositoryTest, ReactionsVotesAndPinsTravelWhereTheServerReadsThem) {
  transport->enqueue(ok(envelope(Json::array({{{"emoji", "🙏"}, {"count", 1}, {"reactedByMe", true}}}))));
  EXPECT_EQ(await(repo->removeReaction(1, 5, u"🙏"_s)).size(), 1);
  EXPECT_EQ(request().method, "DELETE");
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/messages/5/reactions"_s);
  EXPECT_EQ(QUrlQuery(request().url).queryItemValue(u"emoji"_s, QUrl::FullyDecoded), u"🙏"_s);
  EXPECT_TRUE(!request().body || request().body->isEmpty()) << "the emoji is not in a body";

  transport->enqueue(empty());
  EXPECT_TRUE(await(repo->addReaction(1, 5, u"👍"_s)).isEmpty()) << "a reaction reply without data";
  EXPECT_EQ(body(), Json({{"emoji", "👍"}}));

  transport->enqueue(ok(envelope(poll())));
  EXPECT_EQ(await(repo->votePoll(1, 5, {2, 1})).myVotes, QSet<qint64>{1});
  EXPECT_EQ(body(), Json({{"optionIds", {1, 2}}}));
  transport->enqueue(empty());
  const auto noPoll = chatFailure(repo->retractVote(1, 5));
  ASSERT_TRUE(noPoll);
  EXPECT_EQ(noPoll->message(), u"Empty poll response"_s);
  EXPECT_FALSE(noPoll->isNetwork());

  transport->enqueue(ok(envelope(Json::array({pin(3, "ALL")}))));
  const QList<PinnedMessage> left = await(repo->unpinAllMessages(1, PinScope::self));
  EXPECT_EQ(request().method, "DELETE");
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/pins"_s);
  EXPECT_EQ(request().url.query(), u"scope=SELF"_s);
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].scope, PinScope::all) << "pins for everyone may remain";
  EXPECT_FALSE(left[0].sentAt.isUtc());

  transport->enqueue(ok(envelope(Json::array({pin(3, "ALL"), pin(4, "self")}))));
  EXPECT_EQ(await(repo->pinMessage(1, 4, PinScope::self))[1].scope, PinScope::self);
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/messages/4/pin"_s);

  transport->enqueue(ok(envelope(nullptr)));
  await(repo->markRead(1, 9));
  EXPECT_EQ(body(), Json({{"messageId", 9}}));
}

TEST_F(ChatRepositoryTest, ManagementRequestsSendOnlyWhatWasGiven) {
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(ChatRepository&)> call;
    Json reply;
    QByteArray method;
    QString path;
    Json body;
  };
  auto drop = [](auto task) -> QCoro::Task<> { co_await std::move(task); };
  const Json chat = chatObject(3, "GROUP");
  const Case cases[] = {
      {"a group without duplicate members",
       [&](ChatRepository& r) {
         return drop(r.createGroupChat(u"Choir"_s, {5, 5, 7}));
       },
       chat,
       "POST",
       u"/api/v1/chats"_s,
       {{"type", "GROUP"},
        {"name", "Choir"},
        {"participantIds", {5, 7}},
        {"mandatory", false},
        {"commentsEnabled", true}}},
      {"a channel without a comments choice",
       [&](ChatRepository& r) { return drop(r.createChannel(u"News"_s, 11, u"Weekly"_s)); },
       chat,
       "POST",
       u"/api/v1/chats"_s,
       {{"type", "CHANNEL"},
        {"name", "News"},
        {"description", "Weekly"},
        {"workspaceId", 11},
        {"mandatory", false}}},
      {"a channel joined by invite only",
       [&](ChatRepository& r) {
         return drop(r.createChannel(u"News"_s, 11, std::nullopt, false, api::ChannelVisibility::BY_INVITE));
       },
       chat,
       "POST",
       u"/api/v1/chats"_s,
       {{"type", "CHANNEL"},
        {"name", "News"},
        {"workspaceId", 11},
        {"channelVisibility", "BY_INVITE"},
        {"mandatory", false},
        {"commentsEnabled", false}}},
      {"a personal chat",
       [&](ChatRepository& r) { return drop(r.openPersonalChat(8)); },
       chat,
       "POST",
       u"/api/v1/chats"_s,
       {{"type", "PERSONAL"}, {"otherUserId", 8}, {"mandatory", false}, {"commentsEnabled", true}}},
      {"one setting",
       [&](ChatRepository& r) { return drop(r.updateChat(3, {.membersCanPin = false})); },
       chat,
       "PATCH",
       u"/api/v1/chats/3"_s,
       {{"membersCanPin", false}}},
      {"one membership flag",
       [&](ChatRepository& r) { return drop(r.updateMembership(3, {.muted = true})); },
       Json{{"chatId", 3}, {"muted", true}, {"pinned", false}, {"archived", false}},
       "PATCH",
       u"/api/v1/chats/3/membership"_s,
       {{"muted", true}}},
      {"capabilities back to the role's",
       [&](ChatRepository& r) { return drop(r.updateCapabilities(3, 8, std::nullopt)); },
       participantJson(8, "MEMBER"), "PATCH", u"/api/v1/chats/3/participants/8/capabilities"_s,
       Json::object()},
      {"capabilities in their usual order",
       [&](ChatRepository& r) {
         return drop(r.updateCapabilities(3, 8, QSet<QString>{u"PIN_MESSAGE"_s, u"SEND_MESSAGE"_s}));
       },
       participantJson(8, "MEMBER"),
       "PATCH",
       u"/api/v1/chats/3/participants/8/capabilities"_s,
       {{"capabilities", {"SEND_MESSAGE", "PIN_MESSAGE"}}}},
      {"a role",
       [&](ChatRepository& r) { return drop(r.updateRole(3, 8, GroupRole::externalGuest)); },
       participantJson(8, "EXTERNAL_GUEST"),
       "PATCH",
       u"/api/v1/chats/3/participants/8"_s,
       {{"role", "EXTERNAL_GUEST"}}},
      {"members without duplicates",
       [&](ChatRepository& r) {
         return drop(r.addParticipants(3, {8, 9, 8}));
       },
       Json{{"addedUserIds", {8, 9}}},
       "POST",
       u"/api/v1/chats/3/participants"_s,
       {{"userIds", {8, 9}}}},
      {"an unlimited invite",
       [&](ChatRepository& r) { return drop(r.createInvite(3, 7, 10, true)); },
       Json{{"id", 1},
            {"token", "t"},
            {"expiresAt", "2026-03-08T00:00:00.000Z"},
            {"createdAt", "2026-03-01T00:00:00.000Z"}},
       "POST",
       u"/api/v1/chats/3/invites"_s,
       {{"unlimitedUses", true}, {"expiresInDays", 7}}},
      {"an avatar",
       [&](ChatRepository& r) { return drop(r.finalizeChatAvatar(3, 77)); },
       chat,
       "POST",
       u"/api/v1/chats/3/avatar/finalize"_s,
       {{"mediaUploadId", 77}}},
      {"an invite accepted without consent",
       [&](ChatRepository& r) { return drop(r.acceptInvite(u"a/b?c"_s)); },
       Json{{"chat", chat}, {"role", "MEMBER"}}, "POST", u"/api/v1/chats/invites/a%2Fb%3Fc/accept"_s,
       Json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(ok(envelope(c.reply)));
    await(c.call(*repo));
    EXPECT_EQ(request().method, c.method);
    EXPECT_EQ(request().url.path(QUrl::FullyEncoded), c.path);
    EXPECT_EQ(body(), c.body);
  }
}

TEST_F(ChatRepositoryTest, InviteLinksAndSummaries) {
  const ChatInviteLink link{1, u"abc"_s};
  const ChatInviteLink slashed{1, u"a/b"_s};
  EXPECT_TRUE(link.shareUrl().endsWith(u"/i/abc"_s));
  EXPECT_TRUE(link.shareUrl().startsWith(u"https://"_s));
  EXPECT_TRUE(slashed.shareUrl().endsWith(u"/i/a%2Fb"_s));

  transport->enqueue(ok(envelope(Json::array({{{"id", 1},
                                               {"maxUses", 10},
                                               {"unlimitedUses", true},
                                               {"usedCount", 2},
                                               {"createdAt", "2026-03-01T00:00:00Z"},
                                               {"status", "ACTIVE"}},
                                              {{"id", 2},
                                               {"maxUses", 5},
                                               {"usedCount", 5},
                                               {"createdAt", "2026-03-01T00:00:00Z"},
                                               {"status", "EXHAUSTED"}}}))));
  const QList<ChatInviteSummary> invites = await(repo->listInvites(3));
  ASSERT_EQ(invites.size(), 2);
  EXPECT_EQ(invites[0].maxUses, std::nullopt) << "unlimited whatever maxUses says";
  EXPECT_EQ(invites[1].maxUses, 5);

  transport->enqueue(ok(envelope({{"status", "REVOKED"}, {"chatName", "Choir"}})));
  EXPECT_EQ(await(repo->previewInvite(u"t?k"_s)).status, ChatInviteStatusView::revoked);
  EXPECT_EQ(request().url.path(QUrl::FullyEncoded), u"/api/v1/public/chat-invites/t%3Fk"_s);
}

TEST_F(ChatRepositoryTest, EmptyRepliesThrowTheirOwnMessageOrGiveNothing) {
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(ChatRepository&)> call;
    QString message;
  };
  auto drop = [](auto task) -> QCoro::Task<> { co_await std::move(task); };
  const Case cases[] = {
      {"conversation", [&](ChatRepository& r) { return drop(r.getConversation(1)); },
       u"Empty chat response"_s},
      {"saved chat", [&](ChatRepository& r) { return drop(r.openSavedChat()); }, u"Empty chat response"_s},
      {"subscribe", [&](ChatRepository& r) { return drop(r.subscribeChannel(1)); }, u"Empty chat response"_s},
      {"send", [&](ChatRepository& r) { return drop(r.sendText(1, 7, u"k"_s, u"t"_s)); },
       u"Empty response from sendMessage"_s},
      {"forward", [&](ChatRepository& r) { return drop(r.forwardMessage(1, 1, 2)); },
       u"Empty response from sendMessage (forward)"_s},
      {"edit", [&](ChatRepository& r) { return drop(r.editMessage(1, 2, u"t"_s, 7)); },
       u"Empty response from editMessage"_s},
      {"poll", [&](ChatRepository& r) { return drop(r.createPoll(1, 7, u"k"_s, u"q"_s, {})); },
       u"Empty response from createPoll"_s},
      {"members", [&](ChatRepository& r) { return drop(r.addParticipants(1, {2})); },
       u"Empty response from addChatParticipants"_s},
      {"role", [&](ChatRepository& r) { return drop(r.updateRole(1, 2, GroupRole::admin)); },
       u"Empty response from updateChatParticipantRole"_s},
      {"invite", [&](ChatRepository& r) { return drop(r.createInvite(1, 7)); }, u"Empty invite response"_s},
      {"preview", [&](ChatRepository& r) { return drop(r.previewInvite(u"t"_s)); },
       u"Empty invite preview response"_s},
      {"accept", [&](ChatRepository& r) { return drop(r.acceptInvite(u"t"_s)); },
       u"Empty invite accept response"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(empty());
    const auto failure = chatFailure(c.call(*repo));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason(), ChatErrorReason::unknown);
    EXPECT_EQ(failure->message(), c.message);
    EXPECT_FALSE(failure->cause());
  }
  transport->enqueue(empty());
  EXPECT_EQ(await(repo->findPersonalChat(8)), std::nullopt);
  transport->enqueue(empty());
  EXPECT_TRUE(await(repo->listParticipants(1)).isEmpty());
  transport->enqueue(empty());
  EXPECT_TRUE(await(repo->getPins(1)).isEmpty());
  transport->enqueue(empty());
  await(repo->updateMembership(1, {.pinned = true}));
}

TEST_F(ChatRepositoryTest, UnreadTotalsKeepWorkspacesWithUnreadAndEveryFailureGivesNone) {
  transport->enqueue(ok(envelope({{"total", -3},
                                  {"byWorkspace", Json::array({{{"workspaceId", 12}, {"unread", 0}},
                                                               {{"workspaceId", 15}, {"unread", 4}},
                                                               {{"workspaceId", 18}, {"unread", -1}}})},
                                  {"noWorkspaceUnread", 2}})));
  const std::optional<ChatUnreadBreakdown> breakdown = await(repo->fetchUnreadBreakdown());
  EXPECT_EQ(request().method, "GET");
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/unread-total"_s);
  ASSERT_TRUE(breakdown);
  EXPECT_EQ(breakdown->total, 0) << "a negative total is none";
  EXPECT_EQ(breakdown->byWorkspace, (QHash<qint64, qint64>{{15, 4}}));

  transport->enqueue(ok(envelope({{"total", 9}})));
  EXPECT_EQ(await(repo->fetchUnreadTotal()), 9);

  struct Case {
    const char* what;
    FakeReply reply;
  };
  const Case failures[] = {
      {"no data", empty()},
      {"a time-out", FakeReply::fail(foundation::HttpErrorKind::receiveTimeout)},
      {"no connection", FakeReply::fail(foundation::HttpErrorKind::connectionError)},
      {"a refusal", refusal(500, "INTERNAL")},
      {"a reply without its total", ok(envelope({{"byWorkspace", Json::array()}}))},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.what);
    transport->enqueue(c.reply);
    EXPECT_EQ(await(repo->fetchUnreadBreakdown()), std::nullopt);
    transport->enqueue(c.reply);
    EXPECT_EQ(await(repo->fetchUnreadTotal()), std::nullopt);
  }
}

TEST_F(ChatRepositoryTest, FailuresBecomeChatExceptionsByTheChatErrorsTable) {
  struct Case {
    const char* what;
    FakeReply reply;
    ChatErrorReason reason;
    std::optional<QString> message;
    bool network;
  };
  Case cases[] = {
      {"401 with any code", refusal(401, "MESSENGER.NOT_PARTICIPANT", "who?"), ChatErrorReason::unauthorized,
       u"who?"_s, false},
      {"404 not a participant", refusal(404, "MESSENGER.NOT_PARTICIPANT"), ChatErrorReason::notParticipant,
       u"refused"_s, false},
      {"404 with a code of another status", refusal(404, "MESSENGER.LAST_OWNER"),
       ChatErrorReason::chatNotFound, u"refused"_s, false},
      {"400 last owner", refusal(400, "MESSENGER.LAST_OWNER"), ChatErrorReason::lastOwner, u"refused"_s,
       false},
      {"403 chat pin limit", refusal(403, "MESSENGER.CHAT_PIN_LIMIT"), ChatErrorReason::unknown, u"refused"_s,
       false},
      {"429", refusal(429, "ANY"), ChatErrorReason::rateLimited, u"refused"_s, false},
      {"503 without a body", FakeReply::bytes(503, QByteArray()), ChatErrorReason::unknown, std::nullopt,
       false},
      {"a connect time-out", FakeReply::fail(foundation::HttpErrorKind::connectionTimeout, u"slow"_s),
       ChatErrorReason::unknown, std::nullopt, true},
      {"a cancelled request", FakeReply::fail(foundation::HttpErrorKind::cancel), ChatErrorReason::unknown,
       std::nullopt, false},
      {"a reply that does not read", FakeReply::json(200, {{"success", true}, {"data", {{"id", "x"}}}}),
       ChatErrorReason::unknown, std::nullopt, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(std::move(c.reply));
    const auto failure = chatFailure(repo->getConversation(1));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason(), c.reason);
    if (c.message) {
      EXPECT_EQ(failure->message(), c.message);
    }
    EXPECT_EQ(failure->isNetwork(), c.network);
    EXPECT_TRUE(failure->cause());
  }
}

TEST_F(ChatRepositoryTest, SearchesNeverThrowAndTellFailureFromNothingFound) {
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  EXPECT_EQ(await(repo->searchChatMessages(1, u"Пасха"_s)), MessageSearchPage::failure());
  transport->enqueue(refusal(500, "X"));
  EXPECT_TRUE(await(repo->searchAllMessages(u"Easter"_s)).failed);

  transport->enqueue(ok(paged(Json::array(), {{"hasMore", false}})));
  const MessageSearchPage nothing = await(repo->searchChatMessages(1, u"a b"_s, u"c1"_s));
  EXPECT_FALSE(nothing.failed);
  EXPECT_TRUE(nothing.matches.isEmpty());
  EXPECT_EQ(request().url.query(QUrl::FullyEncoded), u"q=a+b&cursor=c1&size=50"_s);

  transport->enqueue(ok(paged(Json::array({{{"messageId", 4},
                                            {"chatId", 2},
                                            {"chatName", "Choir"},
                                            {"sentAt", "2026-03-01T09:00:00.000Z"},
                                            {"headline", "see you at <mark>Easter</mark> <b>!</b>"},
                                            {"messageType", "TEXT"}}}),
                              {{"hasMore", true}})));
  const MessageSearchPage found =
      await(repo->searchAllMessages(u"Easter"_s, u"ALL"_s, QList<QString>{u"FILE"_s}));
  EXPECT_EQ(request().url.query(QUrl::FullyEncoded), u"q=Easter&types=FILE&size=20&scope=ALL"_s);
  ASSERT_EQ(found.matches.size(), 1);
  EXPECT_EQ(found.matches[0].chatName, u"Choir"_s);
  EXPECT_EQ(found.matches[0].plainText(), u"see you at Easter <b>!</b>"_s);
  EXPECT_EQ(found.matches[0].toString(), u"MessageMatch(#4 in chat 2)"_s);
  EXPECT_TRUE(found.hasMore);
  EXPECT_EQ(stripHighlightMarkers(u"plain"_s), u"plain"_s);
}

TEST_F(ChatRepositoryTest, ReadersReactorsAndVoters) {
  transport->enqueue(
      ok(paged(Json::array({{{"userId", 8}, {"firstName", "Boris"}, {"readAt", "2026-03-01T09:00:00.000Z"}}}),
               {{"hasMore", true}, {"cursor", "r2"}})));
  const MessageReadersPage readers = await(repo->listMessageReaders(1, 5, u"r1"_s));
  EXPECT_EQ(request().url.query(), u"cursor=r1&size=20"_s);
  ASSERT_EQ(readers.readers.size(), 1);
  EXPECT_EQ(readers.nextCursor, u"r2"_s);
  transport->enqueue(empty());
  EXPECT_TRUE(await(repo->listMessageReactors(1, 5)).isEmpty());
  transport->enqueue(empty());
  EXPECT_TRUE(await(repo->listPollVoters(1, 5)).isEmpty());
  transport->enqueue(refusal(403, "MESSENGER.NOT_PARTICIPANT"));
  EXPECT_EQ(chatFailure(repo->listPollVoters(1, 5))->reason(), ChatErrorReason::notParticipant);
}

}  // namespace
}  // namespace halvoren
