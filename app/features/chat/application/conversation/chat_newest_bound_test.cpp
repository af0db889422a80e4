// ctest-label: realtime (the local database answers from its own thread)
// What an open chat keeps while its list stands at the newest message: older pages go past the bound, and
// paging back brings the whole history again, in order, nothing doubled or lost.
#include "app/features/chat/application/conversation/chat_newest_bound.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

using testing::kHistory;

constexpr qsizetype kBound = ChatNewestBound::kKeepAtMost;

class ChatNewestBoundTest : public testing::ChatControllerTestBase {
 protected:
  void SetUp() override {
    ChatControllerTestBase::SetUp();
    // The server's history: ids 1 to `newest`, 50 a page, newest first; a page's cursor names its oldest id.
    routes[kHistory] = [this](const foundation::TransportRequest& r) {
      const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
      const qint64 below = cursor.isEmpty() ? newest + 1 : cursor.mid(1).toLongLong();
      const qint64 oldest = std::max<qint64>(1, below - 50);
      const std::string next = "m" + std::to_string(oldest);
      return ok(historyPage(run(below - 1, oldest, kPeer), oldest > 1, next.c_str()));
    };
  }

  // Another member's message: the server has it, then the chat's channel brings it.
  void arrives(qint64 id) {
    newest = id;
    publish(Json({{"event", "message.created"},
                  {"id", id},
                  {"chatId", 1},
                  {"senderId", kPeer},
                  {"type", "TEXT"},
                  {"content", "hello"}})
                .dump()
                .c_str());
  }
  void pageBackToTheStart() {
    for (int i = 0; i < 100 && state().hasMore; ++i) foundation::testing::runTask(controller()->loadMore());
  }
  // Empty when the list is every id from its newest down, each once; else where it is not.
  static QString gapsIn(const QList<qint64>& shown) {
    for (qsizetype i = 1; i < shown.size(); ++i) {
      if (shown[i] != shown[i - 1] - 1)
        return u"%1 follows %2 at row %3"_s.arg(shown[i]).arg(shown[i - 1]).arg(i);
    }
    return {};
  }
  static QList<qint64> idsDownFrom(qint64 top) {
    QList<qint64> all;
    for (qint64 id = top; id >= 1; --id) all.append(id);
    return all;
  }

  qint64 newest = 400;
};

TEST_F(ChatNewestBoundTest, AtTheNewestOlderPagesGoAndPagingBackBringsTheWholeHistory) {
  open();
  controller()->setFollowingNewest(true);
  qsizetype most = 0;
  for (qint64 id = 401; id <= 900; ++id) {
    arrives(id);
    const QList<qint64> shown = ids(state());
    most = std::max(most, shown.size());
    ASSERT_EQ(shown.value(0), id) << "the arrival is not the newest row";
    ASSERT_EQ(gapsIn(shown), QString()) << "after message " << id;
  }
  EXPECT_LE(most, kBound + 1) << "the open chat kept every message that came";
  EXPECT_GE(ids(state()).size(), ChatNewestBound::kKeepAtLeast);
  EXPECT_LE(count(kHistory), 1 + 500 / 100) << "the newest page is asked again only once the bound is passed";

  // The member scrolls back to the start of the chat.
  controller()->setFollowingNewest(false);
  pageBackToTheStart();
  EXPECT_EQ(ids(state()), idsDownFrom(900)) << qPrintable(gapsIn(ids(state())));
}

TEST_F(ChatNewestBoundTest, BackAtTheNewestAfterReadingFarBackThePagesReadGo) {
  open();
  pageBackToTheStart();
  for (qint64 id = 401; id <= 420; ++id) arrives(id);
  ASSERT_EQ(ids(state()), idsDownFrom(420)) << "away from the newest nothing goes";

  controller()->setFollowingNewest(true);
  EXPECT_EQ(ids(state()).size(), 70) << "what stays: the first page and what arrived since";
  EXPECT_TRUE(state().hasMore);

  controller()->setFollowingNewest(false);
  pageBackToTheStart();
  EXPECT_EQ(ids(state()), idsDownFrom(420)) << qPrintable(gapsIn(ids(state())));
}

TEST_F(ChatNewestBoundTest, WhatAJumpPagedInStaysUntilTheListIsBackAtTheNewest) {
  open();
  controller()->setFollowingNewest(true);
  const auto sentAt = foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(5);
  ASSERT_TRUE(foundation::testing::runTask(controller()->loadUntilMessage(5, sentAt)));
  // A message comes before the list has left the newest for message 5.
  for (qint64 id = 401; id <= 450; ++id) arrives(id);
  EXPECT_EQ(ids(state()), idsDownFrom(450)) << "the pages the jump brought were dropped under it";
}

// The member's own bubble that the server does not have yet, failed (with its Retry) or still on its way,
// goes down the list as others' messages come; the cuts below it leave it where it is.
struct OwnBubbleCase {
  const char* id;
  bool refused;  // the server refused it; else the outbox has not sent it yet
  MessageDeliveryStatus status;
};
void PrintTo(const OwnBubbleCase& c, std::ostream* os) { *os << c.id; }

class ChatNewestBoundOwnBubbleTest : public ChatNewestBoundTest,
                                     public ::testing::WithParamInterface<OwnBubbleCase> {};

TEST_P(ChatNewestBoundOwnBubbleTest, TheMembersBubbleStaysBelowTheCut) {
  const OwnBubbleCase& c = GetParam();
  if (c.refused) sends->outcomes.push_back(testing::FakeSendOutcome::refused);
  open();
  controller()->setFollowingNewest(true);
  ASSERT_TRUE(foundation::testing::runTask(controller()->sendText(u"See you at six"_s)));
  if (c.refused) drain();
  ASSERT_EQ(state().messages.value(0).status, c.status);
  const QString bubble = state().messages[0].localId;
  const auto find = [&] {
    const QList<ChatMessage> all = state().messages;
    const auto it =
        std::find_if(all.cbegin(), all.cend(), [&](const ChatMessage& m) { return m.localId == bubble; });
    return it == all.cend() ? std::nullopt : std::optional<ChatMessage>(*it);
  };

  for (qint64 id = 401; id <= 700; ++id) arrives(id);
  ASSERT_LE(ids(state()).size(), kBound + 1) << "nothing was cut";
  const std::optional<ChatMessage> kept = find();
  ASSERT_TRUE(kept) << "300 arrivals later the cut dropped the member's bubble (" << c.id << ")";
  EXPECT_EQ(kept->status, c.status);
  if (!c.refused) return;
  // Its Retry still sends it.
  foundation::testing::runTask(controller()->retry(bubble));
  settle();
  const std::optional<ChatMessage> sent = find();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, MessageDeliveryStatus::sent) << "the retry did not send it";
}

INSTANTIATE_TEST_SUITE_P(Bubbles, ChatNewestBoundOwnBubbleTest,
                         ::testing::Values(OwnBubbleCase{"Failed", true, MessageDeliveryStatus::failed},
                                           OwnBubbleCase{"Pending", false, MessageDeliveryStatus::sending}),
                         [](const ::testing::TestParamInfo<OwnBubbleCase>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace
}  // namespace halvoren
