// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/list_views/archived_chats_controller.h"

#include "app/features/chat/application/list_views/chat_views_test_support.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::TransportRequest;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

class ArchivedChatsControllerTest : public testing::ChatViewsTestBase {
 protected:
  static inline const QString listKey = u"GET /api/v1/chats"_s;

  void TearDown() override {
    sub_.cancel();
    ChatViewsTestBase::TearDown();
  }
  // The archive of chats 1 and 2 (more after cursor "c2": chats 2 and 3), opened.
  void openArchive() {
    routes[listKey] = [](const TransportRequest& r) {
      const QUrlQuery q(r.url);
      if (q.queryItemValue(u"cursor"_s) == u"c2"_s) return ok(listReply({row(2, "GROUP"), row(3, "GROUP")}));
      return ok(listReply({row(1, "GROUP"), row(2, "GROUP")}, true, "c2"));
    };
    sub_ = container->listen(
        archivedChatsControllerProvider, [](const auto&, const auto&) {}, true);
    settle();
  }
  std::shared_ptr<ArchivedChatsController> archive() {
    return container->read(archivedChatsControllerProvider.notifier());
  }
  QList<ChatListItem> rows() {
    const auto value = container->read(archivedChatsControllerProvider);
    return value.hasValue() ? *value.value() : QList<ChatListItem>();
  }

  foundation::Subscription sub_;
};

TEST_F(ArchivedChatsControllerTest, PagesAreFetchedOnceEachAndARowListedTwiceShowsOnce) {
  openArchive();
  EXPECT_EQ(idsOf(rows()), (QList<qint64>{1, 2}));
  EXPECT_EQ(QUrlQuery(request().url).queryItemValue(u"archived"_s), u"true"_s);

  auto controller = archive();
  // Two scrolls to the end while the next page loads make one request.
  auto first = controller->loadMore();
  auto second = controller->loadMore();
  runAsync([&]() -> QCoro::Task<> {
    co_await std::move(first);
    co_await std::move(second);
  });
  settle();
  EXPECT_EQ(requestsTo(listKey), 2);
  EXPECT_EQ(idsOf(rows()), (QList<qint64>{1, 2, 3}));

  runAsync([controller]() { return controller->loadMore(); });
  EXPECT_EQ(requestsTo(listKey), 2) << "no page after the last";
}

TEST_F(ArchivedChatsControllerTest, AFailedNextPageLeavesTheListAndALaterScrollTriesAgain) {
  openArchive();
  auto fine = routes[listKey];
  routes[listKey] = [fine](const TransportRequest& r) {
    if (QUrlQuery(r.url).hasQueryItem(u"cursor"_s)) return refusal(500, "X");
    return fine(r);
  };
  auto controller = archive();
  runAsync([controller]() { return controller->loadMore(); });
  EXPECT_EQ(idsOf(rows()), (QList<qint64>{1, 2}));
  routes[listKey] = fine;
  runAsync([controller]() { return controller->loadMore(); });
  EXPECT_EQ(idsOf(rows()), (QList<qint64>{1, 2, 3}));
}

TEST_F(ArchivedChatsControllerTest, RefusedChangesPutTheArchiveBackAndAcceptedOnesKeepTheirEffect) {
  struct Case {
    const char* what;
    bool refused;
    std::function<QCoro::Task<int>(std::shared_ptr<ArchivedChatsController>)> change;
    int expectedOutcome;
    QList<qint64> ids;
    bool chatOneMuted;
    int listRefreshes;
  };
  const auto mute = [](std::shared_ptr<ArchivedChatsController> c) -> QCoro::Task<int> {
    co_return static_cast<int>(co_await c->setMuted(1, true));
  };
  const auto unarchive = [](std::shared_ptr<ArchivedChatsController> c) -> QCoro::Task<int> {
    co_return static_cast<int>(co_await c->unarchive(1));
  };
  const auto remove = [](std::shared_ptr<ArchivedChatsController> c) -> QCoro::Task<int> {
    co_return static_cast<int>(co_await c->deleteChat(1));
  };
  const int accepted = static_cast<int>(ChatMembershipOutcome::success);
  const int failed = static_cast<int>(ChatMembershipOutcome::failure);
  const Case cases[] = {
      {"mute refused", true, mute, failed, {1, 2}, false, 0},
      {"mute accepted", false, mute, accepted, {1, 2}, true, 0},
      {"unarchive refused", true, unarchive, failed, {1, 2}, false, 0},
      {"unarchive accepted", false, unarchive, accepted, {2}, false, 1},
      {"delete refused",
       true,
       remove,
       static_cast<int>(GroupActionOutcome::notParticipant),
       {1, 2},
       false,
       0},
      {"delete accepted", false, remove, static_cast<int>(GroupActionOutcome::chatDeleted), {2}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sub_.cancel();
    settle();
    *listRefreshes = 0;
    const bool refused = c.refused;
    routes[u"PATCH /api/v1/chats/1/membership"_s] = [refused](const TransportRequest&) {
      return refused ? refusal(403, "MESSENGER.NOT_PARTICIPANT")
                     : ok(envelope({{"chatId", 1}, {"muted", true}, {"pinned", false}, {"archived", false}}));
    };
    routes[u"DELETE /api/v1/chats/1"_s] = [refused](const TransportRequest&) {
      return refused ? refusal(403, "MESSENGER.NOT_PARTICIPANT") : ok(envelope(nullptr));
    };
    openArchive();
    auto controller = archive();
    const auto change = c.change;
    EXPECT_EQ(runAsync([controller, change]() { return change(controller); }), c.expectedOutcome);
    settle();
    const QList<ChatListItem> now = rows();
    EXPECT_EQ(idsOf(now), c.ids);
    if (!now.isEmpty() && now[0].id == 1) {
      EXPECT_EQ(now[0].muted(), c.chatOneMuted);
    }
    EXPECT_EQ(*listRefreshes, c.listRefreshes);
  }
}

TEST_F(ArchivedChatsControllerTest, MutingAChatTheArchiveDoesNotShowAsksNothing) {
  openArchive();
  auto controller = archive();
  const int before = static_cast<int>(transport->requests().size());
  EXPECT_EQ(runAsync([controller]() { return controller->setMuted(99, true); }),
            ChatMembershipOutcome::failure);
  EXPECT_EQ(transport->requests().size(), before);
}

TEST_F(ArchivedChatsControllerTest, AnotherChatScopeReloadsTheArchiveFromItsFirstPage) {
  openArchive();
  routes[listKey] = [](const TransportRequest& r) {
    const bool narrowed = QUrlQuery(r.url).queryItemValue(u"scope"_s) == u"ACTIVE_WORKSPACE"_s;
    return ok(listReply(narrowed ? std::vector<Json>{row(5, "GROUP")} : std::vector<Json>{row(1, "GROUP")}));
  };
  setScope(ListScope::activeWorkspace);
  EXPECT_EQ(requestsTo(listKey), 2);
  EXPECT_EQ(idsOf(rows()), QList<qint64>{5});
  EXPECT_FALSE(archive()->hasMore());
}

}  // namespace
}  // namespace halvoren
