// ctest-label: realtime (the local database answers from its own thread)
// Changes to messages already shown: edits, deletions, reactions, votes and pins, from realtime events and
// from the user's actions.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChatControllerUpdatesTest : public testing::ChatControllerTestBase {
 protected:
  static Json pollMessage(qint64 id, bool multiChoice, Json myVotes) {
    Json m = msg(id, static_cast<int>(id), kPeer, "");
    m["type"] = "POLL";
    m["poll"] = {{"question", "Tea?"},
                 {"options", Json::array({{{"optionId", 1}, {"text", "Yes"}, {"voteCount", 2}},
                                          {{"optionId", 2}, {"text", "No"}, {"voteCount", 1}},
                                          {{"optionId", 3}, {"text", "Later"}, {"voteCount", 0}}})},
                 {"totalVoters", 3},
                 {"multiChoice", multiChoice},
                 {"anonymous", false},
                 {"closed", false},
                 {"myVotes", myVotes}};
    return m;
  }
  const PollContent& poll(qint64 id) {
    for (const ChatMessage& m : state().messages) {
      if (m.id == id) {
        polls_.append(std::get<PollContent>(m.content));
        return polls_.last();
      }
    }
    throw std::runtime_error("no such poll");
  }
  static QList<qint64> counts(const PollContent& p) {
    QList<qint64> out;
    for (const PollOption& o : p.options) out.append(o.voteCount);
    return out;
  }

 private:
  QList<PollContent> polls_;
};

TEST_F(ChatControllerUpdatesTest, AVoteEventTakesTheServersTallyForTheKnownOptions) {
  serveHistory({pollMessage(10, false, Json::array({2})), msg(9, 9, kPeer)});
  open();
  publish(R"({"event":"poll.vote","messageId":9,"options":[{"optionId":1,"count":5}],"totalVoters":5})");
  publish(R"({"event":"poll.vote","messageId":10,"totalVoters":4,"closed":true,)"
          R"("options":[{"optionId":1,"count":3},{"optionId":3,"count":1},{"optionId":9,"count":7}]})");
  const PollContent& p = poll(10);
  EXPECT_EQ(counts(p), (QList<qint64>{3, 0, 1})) << "option 2 is missing from the event: 0; 9 is not added";
  EXPECT_EQ(p.totalVoters, 4);
  EXPECT_TRUE(p.closed);
  EXPECT_EQ(p.myVotes, QSet<qint64>{2});
  EXPECT_TRUE(std::holds_alternative<TextContent>(state().messages[1].content)) << "not a poll: unchanged";
}

TEST_F(ChatControllerUpdatesTest, AReactionEventKeepsOnlyTheUsersOwnFlags) {
  Json m = msg(10, 10, kPeer);
  m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 1}, {"reactedByMe", true}}});
  serveHistory({m});
  open();
  publish(R"({"event":"reaction.updated","messageId":10,)"
          R"("reactions":[{"emoji":"👍","count":1},{"emoji":"🙏","count":2}]})");
  const QList<MessageReaction> reactions = state().messages[0].reactions;
  ASSERT_EQ(reactions.size(), 2);
  EXPECT_EQ(reactions[0].emoji, u"👍"_s);
  EXPECT_FALSE(reactions[0].reactedByMe);
  EXPECT_TRUE(reactions[1].reactedByMe);
  EXPECT_EQ(reactions[1].count, 2);
}

TEST_F(ChatControllerUpdatesTest, DeletionsClearTheEditTargetButNotTheReplyTarget) {
  cacheMessages(1, {msg(30, 30, kPeer)});
  serveHistory({msg(12, 12, kMe), msg(11, 11, kPeer)});
  open();
  controller()->setReplyTarget(state().messages[1]);
  controller()->startEditing(state().messages[0]);
  EXPECT_FALSE(state().replyTarget) << "editing replaces replying";
  publish(R"({"event":"message.deleted","id":12})");
  EXPECT_EQ(ids(state()), QList<qint64>{11});
  EXPECT_FALSE(state().editTarget);

  controller()->setReplyTarget(state().messages[0]);
  publish(R"({"event":"message.deleted","id":11})");
  EXPECT_TRUE(state().messages.isEmpty());
  EXPECT_TRUE(state().replyTarget) << "the reply target stays";

  cacheMessages(1, {msg(40, 40, kPeer)});
  publish(R"({"event":"message.deleted","id":40})");
  EXPECT_FALSE(cachedIds(1).contains(40)) << "a message that is not loaded still leaves the cache";
}

TEST_F(ChatControllerUpdatesTest, EditsReplaceTheTextOrTheKindAndDropRemovedAttachments) {
  Json image = msg(11, 11, kPeer, "old caption");
  image["type"] = "IMAGE";
  image["attachments"] = Json::array({attachment(71), attachment(72)});
  serveHistory({image, msg(10, 10, kPeer, "old")});
  open();
  publish(R"({"event":"message.edited","id":10,"content":"new","editedAt":"2026-03-01T12:00:00Z"})");
  EXPECT_EQ(std::get<TextContent>(state().messages[1].content).text, u"new"_s);
  EXPECT_EQ(state().messages[1].editedAt, foundation::DateTime::utc(2026, 3, 1, 12));

  publish(R"({"event":"message.edited","id":11,"content":"now text","type":"TEXT",)"
          R"("removedAttachmentIds":[71]})");
  const ChatMessage edited = state().messages[0];
  EXPECT_EQ(std::get<TextContent>(edited.content).text, u"now text"_s);
  ASSERT_EQ(edited.attachments.size(), 1);
  EXPECT_EQ(edited.attachments[0].mediaUploadId, 72);
  EXPECT_EQ(cachedPayload(1, 11).value("content", ""), "now text");
}

TEST_F(ChatControllerUpdatesTest, ARefusedReactionPutsThePreviousOnesBack) {
  Json m = msg(10, 10, kPeer);
  m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 3}, {"reactedByMe", true}}});
  serveHistory({m});
  open();
  routes[u"DELETE /api/v1/chats/1/messages/10/reactions"_s] = [](const foundation::TransportRequest&) {
    return FakeReply(refusal(403, "MESSENGER.NOT_PARTICIPANT")).withResponseDelay(1s);
  };
  auto task = controller()->toggleReaction(10, u"🙏"_s);
  settle();
  ASSERT_EQ(state().messages[0].reactions.size(), 1);
  EXPECT_EQ(state().messages[0].reactions[0].count, 2) << "shown at once";
  EXPECT_FALSE(state().messages[0].reactions[0].reactedByMe);
  advance(1s);
  runTask(std::move(task));
  EXPECT_EQ(state().messages[0].reactions[0].count, 3);
  EXPECT_TRUE(state().messages[0].reactions[0].reactedByMe);

  runTask(controller()->toggleReaction(10, QString(33, u'x')));
  EXPECT_EQ(count(u"POST /api/v1/chats/1/messages/10/reactions"_s), 0) << "33 characters is no emoji";
}

TEST_F(ChatControllerUpdatesTest, VotingAgainOnTheOnlyChoiceRetractsIt) {
  serveHistory({pollMessage(10, false, Json::array({1}))});
  open();
  routes[u"DELETE /api/v1/chats/1/messages/10/votes"_s] = [](const foundation::TransportRequest&) {
    return FakeReply(refusal(400, "MESSENGER.POLL_CLOSED")).withResponseDelay(1s);
  };
  auto task = controller()->vote(10, 1);
  settle();
  EXPECT_EQ(counts(poll(10)), (QList<qint64>{1, 1, 0}));
  EXPECT_EQ(poll(10).totalVoters, 2);
  runTask(controller()->vote(10, 2));
  EXPECT_EQ(count(u"POST /api/v1/chats/1/messages/10/votes"_s), 0) << "one vote at a time per poll";
  advance(1s);
  runTask(std::move(task));
  EXPECT_EQ(count(u"DELETE /api/v1/chats/1/messages/10/votes"_s), 1);
  EXPECT_EQ(counts(poll(10)), (QList<qint64>{2, 1, 0})) << "the refusal restored the poll";
  EXPECT_EQ(poll(10).myVotes, QSet<qint64>{1});
}

TEST_F(ChatControllerUpdatesTest, PinsChangeOnlyWithTheServersAnswer) {
  const Json pin = {{"messageId", 10},
                    {"type", "TEXT"},
                    {"pinnedAt", "2026-03-01T10:00:00.000Z"},
                    {"sentAt", "2026-03-01T09:00:00.000Z"},
                    {"scope", "ALL"}};
  routes[u"GET /api/v1/chats/1/pins"_s] = [pin](const foundation::TransportRequest&) {
    return ok(envelope(Json::array({pin})));
  };
  serveHistory({msg(10, 10, kPeer)});
  open();
  ASSERT_EQ(state().pinnedMessages.size(), 1);

  routes[u"DELETE /api/v1/chats/1/messages/10/pin"_s] = [](const foundation::TransportRequest&) {
    return refusal(403, "MESSENGER.NOT_PARTICIPANT");
  };
  EXPECT_THROW(runTask(controller()->unpinMessage(10, PinScope::all)), ChatException);
  EXPECT_EQ(state().pinnedMessages.size(), 1);
  routes[u"DELETE /api/v1/chats/1/messages/10/pin"_s] = [](const foundation::TransportRequest&) {
    return ok(envelope(Json::array()));
  };
  runTask(controller()->unpinMessage(10, PinScope::all));
  EXPECT_TRUE(state().pinnedMessages.isEmpty());

  // Another device pinned: the user's channel says so and the pins are read again.
  publishUser(R"({"event":"message.pinned","chatId":1})");
  EXPECT_EQ(state().pinnedMessages.size(), 1);
}

TEST_F(ChatControllerUpdatesTest, AProfileChangeWithoutANameChangesOnlyTheAvatar) {
  open();
  ASSERT_TRUE(state().peer);
  publishUser(R"({"event":"user.profile.changed","userId":8,"avatarUrl":"https://cdn.example.com/b.png"})");
  EXPECT_EQ(state().peer->avatarUrl, u"https://cdn.example.com/b.png"_s);
  EXPECT_EQ(state().peer->firstName, u"Boris"_s);
}

}  // namespace
}  // namespace halvoren
