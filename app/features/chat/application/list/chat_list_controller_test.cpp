// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/list/chat_list_controller_test_support.h"
#include "app/features/chat/data/chat_list_page.h"

#include "app/core/lists/list_scope_store.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/chat/application/list/chat_list_rows_complete.h"
#include "app/features/chat/application/read_watermarks.h"

#include "app/features/chat/data/chat_repository_types.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using foundation::testing::runTask;

class ChatListControllerTest : public ChatListControllerTestBase {
 protected:
  // Caches rows 1 and 2 the way a first page does.
  void cacheTwoRows() {
    listReply = [](const ListCall&) { return ok(listPage({row(1, "GROUP", 5), row(2, "GROUP", 4)}, false)); };
    await(repo->listChats(kMe, ChatListRequest{}));
    calls.clear();
  }
  void serveRows(std::vector<foundation::Json> first) {
    listReply = [first](const ListCall& call) {
      return call.cursor ? ok(listPage({}, false)) : ok(listPage(first, false));
    };
  }
  template <typename T>
  static QCoro::Task<> storeOutcome(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await std::move(task);
  }
  // Starts the operation; its outcome appears in the returned box when it ends.
  template <typename T>
  std::shared_ptr<std::optional<T>> start(QCoro::Task<T> task) {
    auto out = std::make_shared<std::optional<T>>();
    foundation::spawn(storeOutcome(std::move(task), out), u"[test]"_s);
    settle();
    return out;
  }
  void runNow(QCoro::Task<> task) {
    foundation::spawn(std::move(task), u"[test]"_s);
    settle();
  }
  static UserRealtimeEvent activity(qint64 chatId, qint64 unread) {
    return ChatActivityEvent{
        .chatId = chatId, .unreadCount = unread, .preview = u"hi"_s, .lastMessageId = 500};
  }
};

TEST_F(ChatListControllerTest, FirstValueComesFromTheCacheOnlyForTheCurrentScope) {
  struct Case {
    const char* name;
    std::optional<QString> tag;
    QList<qint64> firstValue;
  };
  const Case cases[] = {
      {"tag of this workspace and scope", u"12:ALL"_s, {1, 2}},
      {"no tag: read as it is", std::nullopt, {1, 2}},
      {"tag of the workspace-only scope", u"12:ACTIVE_WORKSPACE"_s, {}},
      {"tag of another workspace", u"13:ALL"_s, {}},
  };
  workspaceId = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cacheTwoRows();  // the previous case's first page replaced the cache
    *cacheTag = c.tag;
    states.clear();
    listReply = [](const ListCall&) {
      return ok(listPage({row(3, "GROUP", 9)}, false)).withResponseDelay(5000ms);
    };
    open();
    ASSERT_FALSE(states.isEmpty());
    const auto first =
        std::find_if(states.cbegin(), states.cend(), [](const auto& s) { return s.hasValue(); });
    ASSERT_NE(first, states.cend());
    QList<qint64> ids;
    for (const ChatListItem& r : *first->valueOrNull()) ids.append(r.id);
    EXPECT_EQ(ids, c.firstValue);
    advance(5000ms);
    EXPECT_EQ(rowIds(), QList<qint64>({3})) << "the first page replaces the cache";
    EXPECT_EQ(*cacheTag, u"12:ALL"_s) << "the first page tags the cache with its scope";
    closeList();
  }
}

// A start shows the cached rows a screen holds first and the rest of the cache once the first screen has its
// frame, joined after them: the list ends with every cached row, in the cache's order, each once, with what
// changed meanwhile kept. A server page that comes first stands alone.
TEST_F(ChatListControllerTest, TheFirstCachedRowsShowBeforeTheRestWhichFollowsThemAfterTheFirstFrame) {
  constexpr qsizetype kFirst = ChatListController::kFirstCachedRows;
  enum class Meanwhile { nothing, aRowChanges, theServerAnswers };
  struct Case {
    const char* name;
    int cached;
    Meanwhile meanwhile;
    QList<qsizetype> shownSizes;  // the sizes of the lists shown, in turn
  };
  const Case cases[] = {
      {"fewer than a screen: one read", static_cast<int>(kFirst) - 1, Meanwhile::nothing, {kFirst - 1}},
      {"a long cache", static_cast<int>(kFirst) + 60, Meanwhile::nothing, {kFirst, kFirst + 60}},
      {"a row changes before the rest",
       static_cast<int>(kFirst) + 60,
       Meanwhile::aRowChanges,
       {kFirst, kFirst, kFirst + 60}},
      {"the server answers before the rest",
       static_cast<int>(kFirst) + 60,
       Meanwhile::theServerAnswers,
       {kFirst, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<foundation::Json> cachedRows = rowsFrom(1, c.cached);
    serveRows(cachedRows);
    await(repo->listChats(kMe, ChatListRequest{}));
    QList<qint64> cachedIds;
    for (int i = 0; i < c.cached; ++i) cachedIds.append(1 + i);
    const std::vector<foundation::Json> served = {row(1000, "GROUP", 5), row(1001, "GROUP", 4),
                                                  row(1002, "GROUP", 3)};
    listReply = [served, answers = c.meanwhile == Meanwhile::theServerAnswers](const ListCall&) {
      return answers ? ok(listPage(served, false)) : ok(listPage(served, false)).withResponseDelay(60s);
    };
    calls.clear();
    states.clear();
    container = std::make_unique<foundation::ProviderContainer>(overrides());
    // The window holds its frame for the first screen.
    container->read(firstScreenContentProvider)->noteHeld();
    open();
    const bool answered = c.meanwhile == Meanwhile::theServerAnswers;
    EXPECT_EQ(container->read(chatListRowsCompleteProvider), answered || c.cached < kFirst)
        << "the sums wait for every row";
    if (c.meanwhile == Meanwhile::aRowChanges) publishUser(activity(2, 9));
    container->read(firstScreenContentProvider)->noteShown();
    settle();

    QList<qsizetype> sizes;
    for (const auto& state : states) {
      if (const ChatRows* shown = state.valueOrNull()) sizes.append(shown->size());
    }
    EXPECT_EQ(sizes, c.shownSizes);
    const auto first =
        std::find_if(states.cbegin(), states.cend(), [](const auto& s) { return s.hasValue(); });
    ASSERT_NE(first, states.cend());
    QList<qint64> firstIds;
    for (const ChatListItem& r : *first->valueOrNull()) firstIds.append(r.id);
    EXPECT_EQ(firstIds, cachedIds.mid(0, kFirst)) << "the first rows of the cache";
    if (answered) {
      EXPECT_EQ(rowIds(), (QList<qint64>{1000, 1001, 1002})) << "the server's page, nothing cached after it";
    } else if (c.meanwhile == Meanwhile::aRowChanges) {
      cachedIds.removeOne(2);
      cachedIds.prepend(2);
      EXPECT_EQ(rowIds(), cachedIds) << "every cached row once, the one with news first";
      EXPECT_EQ(rowOf(2)->unreadCount, 9) << "the change stays";
    } else {
      EXPECT_EQ(rowIds(), cachedIds) << "every cached row once, in order";
    }
    EXPECT_TRUE(container->read(chatListRowsCompleteProvider));
    closeList();
  }
}

TEST_F(ChatListControllerTest, FolderTopUpStopsAfterFivePagesAndReportsTheCeiling) {
  ChatFolderDef channels;
  channels.id = u"f1"_s;
  channels.kind = ChatFolderKind::custom;
  channels.rules.includeChannels = true;
  folder = channels;
  // Endless pages of personal chats, none of which the channels folder shows.
  listReply = [](const ListCall& call) {
    const int page = call.cursor ? call.cursor->toInt() : 0;
    const std::string next = std::to_string(page + 1);
    return ok(listPage(rowsFrom(1 + 30 * page, 30), true, next.c_str()));
  };
  open();
  EXPECT_EQ(nextPageCalls(), ChatListController::kTopUpPages);
  EXPECT_EQ(rows().size(), 30 * (1 + ChatListController::kTopUpPages));
  EXPECT_EQ(topUpStatus(), ChatFolderTopUpStatus::ceiling);

  runNow(controller()->searchFurther());
  EXPECT_EQ(nextPageCalls(), 2 * ChatListController::kTopUpPages) << "search further allows five more";
  EXPECT_EQ(topUpStatus(), ChatFolderTopUpStatus::ceiling);

  folder.reset();
}

TEST_F(ChatListControllerTest, AllChatsFolderOrManualOnlyFolderNeverTopsUp) {
  ChatFolderDef manual;
  manual.id = u"m"_s;
  manual.rules.manualOnly = true;
  for (const std::optional<ChatFolderDef>& selected :
       {std::optional<ChatFolderDef>(), std::optional(manual)}) {
    folder = selected;
    calls.clear();
    listReply = [](const ListCall&) { return ok(listPage(rowsFrom(1, 3), true, "1")); };
    open();
    EXPECT_EQ(nextPageCalls(), 0);
    EXPECT_EQ(topUpStatus(), ChatFolderTopUpStatus::idle);
    closeList();
  }
}

TEST_F(ChatListControllerTest, RefreshRequestsWithinOneSecondGiveTwoRefreshes) {
  serveRows({row(1, "GROUP", 5)});
  open();
  ASSERT_EQ(firstPageCalls(), 1);
  // Activity in a chat the list does not hold asks for the list again.
  publishUser(activity(40, 1));
  advance(400ms);
  publishUser(activity(41, 1));
  advance(400ms);
  publishUser(activity(42, 1));
  EXPECT_EQ(firstPageCalls(), 2) << "the first request refreshes at once";
  advance(999ms);
  EXPECT_EQ(firstPageCalls(), 2);
  advance(1ms);
  EXPECT_EQ(firstPageCalls(), 3) << "and one more 1 s after the last";
  advance(10s);
  EXPECT_EQ(firstPageCalls(), 3);
}

TEST_F(ChatListControllerTest, RefusedMembershipChangesPutTheRowBack) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<ChatMembershipOutcome>(ChatListController&)> act;
    const char* code;
    ChatMembershipOutcome outcome;
  };
  const Case cases[] = {
      {"mute refused", [](ChatListController& c) { return c.setMuted(2, true); }, "MESSENGER.NOT_PARTICIPANT",
       ChatMembershipOutcome::failure},
      {"pin over the limit", [](ChatListController& c) { return c.setPinned(2, true); },
       "MESSENGER.CHAT_PIN_LIMIT", ChatMembershipOutcome::pinLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serveRows({row(1, "GROUP", 5), row(2, "GROUP", 4)});
    const char* code = c.code;
    routes[u"PATCH /api/v1/chats/2/membership"_s] = [code](const foundation::TransportRequest&) {
      return refusal(400, code).withResponseDelay(1000ms);
    };
    open();
    const auto outcome = start(c.act(*controller()));
    const std::optional<ChatListItem> patched = rowOf(2);
    ASSERT_TRUE(patched);
    EXPECT_TRUE(patched->muted() || patched->pinned()) << "shown at once";
    // Realtime moves the chat to the front while the request runs.
    publishUser(activity(2, 3));
    advance(1000ms);
    ASSERT_TRUE(*outcome);
    EXPECT_EQ(**outcome, c.outcome);
    EXPECT_EQ(rowIds(), QList<qint64>({2, 1})) << "put back where it is now";
    EXPECT_FALSE(rowOf(2)->muted());
    EXPECT_FALSE(rowOf(2)->pinned());
    closeList();
  }
}

TEST_F(ChatListControllerTest, RefusedDeleteOrArchiveKeepsRealtimeChangesMadeMeanwhile) {
  struct Case {
    const char* name;
    const char* route;
    const char* code;
    bool archive;
    GroupActionOutcome deleteOutcome;
  };
  const Case cases[] = {
      {"delete by the last owner", "DELETE /api/v1/chats/2", "MESSENGER.LAST_OWNER", false,
       GroupActionOutcome::lastOwner},
      {"archive refused", "PATCH /api/v1/chats/2/membership", "MESSENGER.NOT_PARTICIPANT", true,
       GroupActionOutcome::failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serveRows({row(1, "GROUP", 5), row(2, "GROUP", 4), row(3, "GROUP", 3)});
    const char* code = c.code;
    routes.clear();
    routes[QString::fromLatin1(c.route)] = [code](const foundation::TransportRequest&) {
      return refusal(400, code).withResponseDelay(1000ms);
    };
    open();
    std::shared_ptr<std::optional<ChatMembershipOutcome>> archived;
    std::shared_ptr<std::optional<GroupActionOutcome>> deleted;
    if (c.archive) {
      archived = start(controller()->archive(2));
    } else {
      deleted = start(controller()->deleteChat(2));
    }
    EXPECT_EQ(rowIds(), QList<qint64>({1, 3})) << "gone at once";
    publishUser(activity(3, 4));
    ASSERT_EQ(rowIds(), QList<qint64>({3, 1}));
    advance(1000ms);
    if (c.archive) {
      ASSERT_TRUE(*archived);
      EXPECT_EQ(**archived, ChatMembershipOutcome::failure);
    } else {
      ASSERT_TRUE(*deleted);
      EXPECT_EQ(**deleted, c.deleteOutcome);
    }
    EXPECT_EQ(rowIds(), QList<qint64>({3, 2, 1})) << "only the removed row returns";
    EXPECT_EQ(rowOf(3)->unreadCount, 4) << "the realtime change survives";
    closeList();
  }
}

TEST_F(ChatListControllerTest, DeleteBeforeTheListLoadedFailsAndSendsNothing) {
  listReply = [](const ListCall&) { return ok(listPage({row(1, "GROUP", 5)}, false)); };
  container = std::make_unique<foundation::ProviderContainer>(overrides());
  auto sub = container->listen(
      chatListControllerProvider, [](const auto&, const auto&) {}, false);
  const auto outcome = start(controller()->deleteChat(1));
  EXPECT_EQ(*outcome, GroupActionOutcome::failure);
  for (const auto& r : transport->requests()) EXPECT_NE(QString::fromLatin1(r.method), u"DELETE"_s);
  sub.cancel();
}

TEST_F(ChatListControllerTest, PagesNeverRepeatAChatAndStalePagesAreDropped) {
  listReply = [](const ListCall& call) {
    if (!call.cursor) return ok(listPage({row(1, "GROUP", 9), row(2, "GROUP", 8)}, true, "p2"));
    // The list moved: chat 2 appears again on the next page.
    return ok(listPage({row(2, "GROUP", 8), row(3, "GROUP", 7)}, false)).withResponseDelay(1000ms);
  };
  open();
  auto list = controller();
  runNow(list->loadMore());
  advance(1000ms);
  EXPECT_EQ(rowIds(), QList<qint64>({1, 2, 3}));

  // A next page that answers after a new first page is not appended to it.
  listReply = [](const ListCall& call) {
    if (!call.cursor) return ok(listPage({row(5, "GROUP", 9)}, true, "p2"));
    return ok(listPage({row(6, "GROUP", 1)}, false)).withResponseDelay(1000ms);
  };
  runNow(list->refresh());
  runNow(list->loadMore());
  runNow(list->refresh());
  advance(1000ms);
  EXPECT_EQ(rowIds(), QList<qint64>({5}));
}

TEST_F(ChatListControllerTest, LocalPatchesOfUnreadAndOwnMessages) {
  serveRows({row(1, "GROUP", 9), row(2, "GROUP", 8)});
  listReply = [](const ListCall&) {
    foundation::Json unread = row(2, "GROUP", 8);
    unread["unreadCount"] = 3;
    return ok(listPage({row(1, "GROUP", 9), unread}, false));
  };
  open();
  auto list = controller();
  ASSERT_EQ(rowOf(2)->unreadCount, 3);
  list->clearUnread(2);
  EXPECT_EQ(rowOf(2)->unreadCount, 0);
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(2), rowOf(2)->lastMessageId);

  list->noteOwnMessageSent(2, u"TEXT"_s, u"amen"_s);
  EXPECT_EQ(rowIds(), QList<qint64>({2, 1}));
  EXPECT_EQ(rowOf(2)->lastMessageText, u"amen"_s);
  EXPECT_TRUE(rowOf(2)->lastMessageIsMine);

  const int before = firstPageCalls();
  list->noteOwnMessageSent(77, u"TEXT"_s, u"new"_s);
  settle();
  EXPECT_EQ(firstPageCalls(), before + 1) << "an unlisted chat is fetched again";

  for (const auto& [given, kept] : std::initializer_list<std::pair<int, int>>{{5, 12}, {18, 18}, {100, 40}}) {
    list->noteRowCapacity(given);
    EXPECT_EQ(list->rowCapacity(), kept);
  }
}

TEST_F(ChatListControllerTest, ANewScopeChoiceReloadsTheListInThatScope) {
  serveRows({row(1, "GROUP", 9)});
  const auto lastScope = [this] {
    for (auto it = transport->requests().crbegin(); it != transport->requests().crend(); ++it) {
      if (it->url.path() == u"/api/v1/chats"_s) return QUrlQuery(it->url).queryItemValue(u"scope"_s);
    }
    return QString();
  };
  open();
  ASSERT_EQ(firstPageCalls(), 1);
  EXPECT_EQ(lastScope(), toWire(ListScope::all));

  chooseScope(ListScope::activeWorkspace);
  EXPECT_EQ(firstPageCalls(), 2);
  EXPECT_EQ(lastScope(), toWire(ListScope::activeWorkspace));

  chooseScope(ListScope::activeWorkspace);  // the same choice again: nothing to reload
  EXPECT_EQ(firstPageCalls(), 2);
}

// A chat read elsewhere takes its desktop notifications with its badge, as reading it here does; new media in
// a listed chat are prefetched with the chat's kind.
TEST_F(ChatListControllerTest, AReadChatWithdrawsItsNotificationsAndNewMediaArePrefetched) {
  listReply = [](const ListCall&) {
    foundation::Json unread = row(2, "CHANNEL", 8);
    unread["unreadCount"] = 3;
    return ok(listPage({row(1, "GROUP", 9), unread}, false));
  };
  open();
  auto kv = container->read(kvDaoProvider);
  // Chat 1's notification shows message 501, chat 2's message 40.
  runTask(kv->setString(u"notif.shown.1"_s, u"[501,11,2]"_s));
  runTask(kv->setString(u"notif.shown.2"_s, u"[40,21,1]"_s));

  ChatActivityEvent cleared{.chatId = 1, .unreadCount = 1, .lastMessageId = 500};
  cleared.kind = u"CLEAR"_s;
  publishUser(cleared);
  settle();
  EXPECT_TRUE(notifications->cancelled.isEmpty()) << "only what the read covers";
  cleared.lastMessageId = 501;
  cleared.unreadCount = 0;
  publishUser(cleared);
  settle();
  EXPECT_EQ(notifications->cancelled, QList<int>{11});
  controller()->clearUnread(2);
  settle();
  EXPECT_EQ(notifications->cancelled, (QList<int>{11, 21}));

  ChatActivityEvent photo{.chatId = 2, .unreadCount = 1, .preview = u"pic"_s, .lastMessageId = 41};
  photo.media = {ChatActivityMedia{.mediaUploadId = 9, .kind = u"CHAT_IMAGE"_s, .thumbnailsReady = true}};
  publishUser(photo);
  ChatActivityEvent elsewhere = photo;
  elsewhere.chatId = 77;  // not listed: nothing to prefetch for
  publishUser(elsewhere);
  ASSERT_EQ(prefetchAsked->size(), 1);
  EXPECT_EQ(prefetchAsked->first().first, 2);
  EXPECT_EQ(prefetchAsked->first().second, PrefetchChatKind::channel);
}

// The chat on screen is read here at once and on the server within a second: an activity the server sent
// before it learnt of the read keeps the row read, one of a newer message counts again.
TEST_F(ChatListControllerTest, AnActivityUpToWhatWasReadHereKeepsTheRowRead) {
  serveRows({row(1, "GROUP", 5), row(2, "GROUP", 4)});
  open();
  container->read(chatReadWatermarksProvider)->mark(2, 500);
  publishUser(activity(2, 3));
  settle();
  EXPECT_EQ(rowOf(2)->unreadCount, 0) << "message 500 was read here";

  ChatActivityEvent newer{.chatId = 2, .unreadCount = 1, .preview = u"again"_s, .lastMessageId = 501};
  publishUser(newer);
  settle();
  EXPECT_EQ(rowOf(2)->unreadCount, 1) << "message 501 was not";

  // Both in one turn: the later one says what the row shows.
  container->read(chatReadWatermarksProvider)->mark(1, 600);
  ChatActivityEvent read{.chatId = 1, .unreadCount = 2, .preview = u"read"_s, .lastMessageId = 600};
  ChatActivityEvent unread{.chatId = 1, .unreadCount = 3, .preview = u"unread"_s, .lastMessageId = 601};
  userEvents.add(read);
  userEvents.add(unread);
  settle();
  EXPECT_EQ(rowOf(1)->unreadCount, 3);
  ChatActivityEvent noId{.chatId = 1, .unreadCount = 4, .preview = u"no id"_s};
  publishUser(noId);
  settle();
  EXPECT_EQ(rowOf(1)->unreadCount, 4) << "an activity naming no message is taken as it is";
}

// The chat on screen in the window in front reads its messages as they come, before its own slice has taken
// them in: its row shows no unread meanwhile, so neither the row nor the rail's badge changes per message.
TEST_F(ChatListControllerTest, TheChatOnScreenShowsNoUnreadAsItsMessagesCome) {
  serveRows({row(1, "GROUP", 5), row(2, "GROUP", 4)});
  openChatId = 2;
  open();
  const qsizetype before = states.size();
  ChatActivityEvent arrived{.chatId = 2, .unreadCount = 1, .preview = u"new"_s, .lastMessageId = 700};
  publishUser(arrived);
  settle();
  EXPECT_EQ(rowOf(2)->lastMessageText, u"new"_s);
  EXPECT_EQ(rowOf(2)->unreadCount, 0);
  publishUser(activity(1, 2));
  settle();
  EXPECT_EQ(rowOf(1)->unreadCount, 2) << "another chat counts as before";
  EXPECT_EQ(states.size() - before, 2) << "one list per activity";
}

TEST_F(ChatListControllerTest, UserEventsOfOneTurnPublishOneListInTheirOrder) {
  serveRows({row(1, "GROUP", 5), row(2, "GROUP", 4), row(3, "GROUP", 3), row(4, "GROUP", 2)});
  open();
  ASSERT_EQ(rowIds(), (QList<qint64>{1, 2, 3, 4}));
  const qsizetype before = states.size();

  // Arrived within one turn: one new list, as if applied one by one.
  for (const auto& event : {activity(3, 1), activity(2, 1), activity(4, 1), activity(3, 2)})
    userEvents.add(event);
  settle();
  EXPECT_EQ(rowIds(), (QList<qint64>{3, 4, 2, 1}));
  EXPECT_EQ(rowOf(3)->unreadCount, 2);
  EXPECT_EQ(states.size(), before + 1) << "one list for the burst, not one per event";

  // A local change in the same turn as earlier events starts from the rows those events made.
  userEvents.add(activity(1, 6));
  clock->flushMicrotasks();
  controller()->clearUnread(1);
  settle();
  EXPECT_EQ(rowIds(), (QList<qint64>{1, 3, 4, 2}));
  EXPECT_EQ(rowOf(1)->unreadCount, 0) << "the read comes after the event and stays";
}

}  // namespace
}  // namespace halvoren::testing
