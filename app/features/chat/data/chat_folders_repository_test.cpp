// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_folders_repository.h"

#include "app/features/chat/data/chat_folders_providers.h"
#include "app/features/chat/data/chat_folders_rejected_exception.h"
#include "app/features/chat/data/chat_folders_test_support.h"
#include "app/features/chat/domain/folders/chat_folder_limits.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/http_exception.h"

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr const char* kT1 = "2026-03-01T10:00:00.000Z";
constexpr const char* kT2 = "2026-03-01T11:00:00.000Z";
constexpr const char* kT3 = "2026-03-01T12:00:00.000Z";

class ChatFoldersRepositoryTest : public testing::ChatFoldersTestBase {
 protected:
  void sync() {
    run([r = repo]() { return r->sync(); });
  }
  // Starts a sync that the test drives step by step; PUT replies scripted with a delay hold it back until
  // the fake clock passes them.
  foundation::SharedFuture<> startSync() { return foundation::SharedFuture<>(repo->sync()); }
  void waitForRequests(int count) {
    ASSERT_TRUE(spinUntil([&] { return transport->requests().size() >= count; }, 10s))
        << "only " << transport->requests().size() << " requests were sent";
  }
  void finish(const foundation::SharedFuture<>& future) {
    ASSERT_TRUE(spinUntil([&] { return future.isReady(); }, 10s)) << "the sync did not end";
  }
  DateTime mark() {
    return *run([s = store]() { return s->loadSetMark(); });
  }
};

TEST_F(ChatFoldersRepositoryTest, PullStoresTheServerSetWithAllChatsFirst) {
  transport->enqueue(setReply({record("x"), record("y"), record("srv-all", "SYSTEM_ALL")}, kT1));
  sync();
  const QList<ChatFolderDef> folders = stored();
  EXPECT_EQ(idsOf(folders), (QStringList{u"srv-all"_s, u"x"_s, u"y"_s}));
  for (int i = 0; i < folders.size(); ++i) EXPECT_EQ(folders[i].position, i);
  EXPECT_EQ(folders[0].kind, ChatFolderKind::systemAll);
  EXPECT_EQ(mark(), DateTime::parse(QString::fromLatin1(kT1)));
  EXPECT_EQ(methods(), QStringList{u"GET"_s});
}

TEST_F(ChatFoldersRepositoryTest, PullLeavesTheTableAloneWhenTheServerSetIsNotNewer) {
  ChatFolderDef local = folder(u"local"_s);
  local.title = u"kept"_s;
  seedFolders({local});
  setKv(ChatFoldersStore::setMarkKey, QString::fromLatin1(kT2));
  for (const char* serverTime : {kT2, kT1}) {
    transport->enqueue(setReply({record("server")}, serverTime));
    sync();
    EXPECT_EQ(stored(), QList<ChatFolderDef>{local}) << serverTime;
  }
  // A newer set replaces it.
  transport->enqueue(setReply({record("server")}, kT3));
  sync();
  EXPECT_EQ(idsOf(stored()), QStringList{u"server"_s});
  EXPECT_EQ(mark(), DateTime::parse(QString::fromLatin1(kT3)));
}

TEST_F(ChatFoldersRepositoryTest, AnEmptyTableTakesTheServerSetEvenWhenItIsOlderThanTheMark) {
  setKv(ChatFoldersStore::setMarkKey, QString::fromLatin1(kT2));
  transport->enqueue(setReply({record("server")}, kT1));
  sync();
  EXPECT_EQ(idsOf(stored()), QStringList{u"server"_s});
  EXPECT_EQ(mark(), DateTime::parse(QString::fromLatin1(kT2)));
}

TEST_F(ChatFoldersRepositoryTest, QueuedEditsAreReplayedOntoTheServerSetAndPushed) {
  seedFolders({folder(u"all"_s, ChatFolderKind::systemAll)});
  ChatFolderDef family = folder(u"family"_s);
  family.position = 5;
  run([&]() { return repo->saveFolder(family); });
  run([&]() { return repo->reorderFolders({u"family"_s}); });
  EXPECT_EQ(queue().size(), 2);

  transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL"), record("work")}, kT1));
  transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL"), record("family"), record("work")}, kT2));
  sync();
  EXPECT_EQ(methods(), (QStringList{u"GET"_s, u"PUT"_s}));
  // The reorder put "family" first; the all-chats folder is moved back in front.
  EXPECT_EQ(pushedIds(1), (QStringList{u"srv-all"_s, u"family"_s, u"work"_s}));
  const foundation::Json first = foundation::parseJson(*transport->requests().at(1).body).at("folders").at(0);
  EXPECT_EQ(first.at("kind"), "SYSTEM_ALL");
  EXPECT_EQ(first.at("rules").size(), 10u);
  EXPECT_FALSE(first.contains("position"));
  EXPECT_EQ(idsOf(stored()), (QStringList{u"srv-all"_s, u"family"_s, u"work"_s}));
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
  EXPECT_EQ(mark(), DateTime::parse(QString::fromLatin1(kT2)));
}

TEST_F(ChatFoldersRepositoryTest, ADeletedAllChatsFolderComesBackInFront) {
  struct Case {
    const char* what;
    std::vector<foundation::Json> server;
    QStringList pushed;
  };
  const Case cases[] = {
      {"the server's own", {record("x"), record("srv-all", "SYSTEM_ALL")}, {u"srv-all"_s, u"x"_s}},
      {"the built-in one", {record("x")}, {u"all"_s, u"x"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    seedQueue({ChatFolderOp::remove(u"srv-all"_s)});
    transport->enqueue(setReply(c.server, kT1));
    transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL"), record("x")}, kT2));
    sync();
    ASSERT_EQ(transport->requests().size(), 2);
    EXPECT_EQ(pushedIds(1), c.pushed);
  }
}

TEST_F(ChatFoldersRepositoryTest, AFolderRejectionRestoresTheServerSetAndOtherFailuresKeepTheQueue) {
  struct Case {
    const char* what;
    FakeReply put;
    bool rejected;
  };
  Case cases[] = {
      {"400 with a folder code", refusal(400, "CHAT_FOLDER.DUPLICATE_ID", "Повтор"), true},
      {"400 with a folder limit code", refusal(400, "CHAT_FOLDER.LIMIT_EXCEEDED"), true},
      {"400 with another code", refusal(400, "VALIDATION.FAILED"), false},
      {"409 with a folder code", refusal(409, "CHAT_FOLDER.DUPLICATE_ID"), false},
      {"connection lost", FakeReply::fail(foundation::HttpErrorKind::connectionError), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    seedFolders({folder(u"srv-all"_s, ChatFolderKind::systemAll), folder(u"mine"_s)});
    seedQueue({ChatFolderOp::upsert(folder(u"mine"_s))});
    transport->enqueue(setReply({record("srv-all", "SYSTEM_ALL"), record("old")}, kT1));
    transport->enqueue(std::move(c.put));
    if (c.rejected) {
      try {
        sync();
        ADD_FAILURE() << "no rejection";
      } catch (const ChatFoldersRejectedException& e) {
        EXPECT_TRUE(e.code().startsWith(u"CHAT_FOLDER."_s));
      }
      EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
      EXPECT_EQ(idsOf(stored()), (QStringList{u"srv-all"_s, u"old"_s}));
      EXPECT_EQ(mark(), DateTime::parse(QString::fromLatin1(kT1)));
    } else {
      EXPECT_THROW(sync(), foundation::HttpException);
      EXPECT_EQ(queue().size(), 1);
      // The replayed list saved before the push stays.
      EXPECT_EQ(idsOf(stored()), (QStringList{u"srv-all"_s, u"mine"_s, u"old"_s}));
      EXPECT_EQ(kvValue(ChatFoldersStore::setMarkKey), std::nullopt);
    }
  }
}

TEST_F(ChatFoldersRepositoryTest, RejectionTextCarriesCodeAndMessage) {
  EXPECT_STREQ(ChatFoldersRejectedException(u"CHAT_FOLDER.DUPLICATE_ID"_s, u"twice"_s).what(),
               "ChatFoldersRejectedException(CHAT_FOLDER.DUPLICATE_ID: twice)");
  EXPECT_STREQ(ChatFoldersRejectedException(u"CHAT_FOLDER.X"_s, std::nullopt).what(),
               "ChatFoldersRejectedException(CHAT_FOLDER.X)");
}

TEST_F(ChatFoldersRepositoryTest, AReplayThatBreaksALimitFailsAndKeepsEverything) {
  seedQueue({ChatFolderOp::upsert(folder(u"one-too-many"_s))});
  std::vector<foundation::Json> thirty;
  thirty.push_back(record("srv-all", "SYSTEM_ALL"));
  for (int i = 1; i < 30; ++i) thirty.push_back(record(QByteArray::number(i).constData()));
  transport->enqueue(setReply(thirty, kT1));
  try {
    sync();
    ADD_FAILURE() << "no limit failure";
  } catch (const ChatFolderLimitException& e) {
    EXPECT_EQ(e.kind(), ChatFolderLimitKind::tooManyFolders);
  }
  EXPECT_EQ(methods(), QStringList{u"GET"_s});
  EXPECT_EQ(queue().size(), 1);
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ChatFoldersRepositoryTest, EditsQueuedDuringPushesGoOutInTheNextPassUpToThree) {
  transport->enqueue(setReply({record("all", "SYSTEM_ALL")}, kT1));
  seedQueue({ChatFolderOp::upsert(folder(u"e0"_s))});
  transport->setResponder([](const foundation::TransportRequest&) {
    return setReply({record("all", "SYSTEM_ALL")}, kT2).withResponseDelay(1s);
  });
  const auto future = startSync();
  for (int pass = 1; pass <= 3; ++pass) {
    waitForRequests(pass + 1);  // the GET and this pass's PUT
    // An edit while the push is on its way.
    run([&]() { return repo->saveFolder(folder(u"e"_s + QString::number(pass))); });
    clock->advance(1s);
  }
  finish(future);
  EXPECT_NO_THROW(future.result());
  EXPECT_EQ(methods(), (QStringList{u"GET"_s, u"PUT"_s, u"PUT"_s, u"PUT"_s}));
  EXPECT_EQ(pushedIds(1), (QStringList{u"all"_s, u"e0"_s}));
  EXPECT_EQ(pushedIds(2), (QStringList{u"all"_s, u"e1"_s}));
  EXPECT_EQ(pushedIds(3), (QStringList{u"all"_s, u"e2"_s}));
  // The edit made during the third push waits for the next call.
  ASSERT_EQ(queue().size(), 1);
  EXPECT_EQ(queue().first().key(), u"e3"_s);
}

TEST_F(ChatFoldersRepositoryTest, ClearDuringASyncStopsEveryLaterWrite) {
  seedQueue({ChatFolderOp::upsert(folder(u"mine"_s))});
  transport->enqueue(setReply({record("all", "SYSTEM_ALL")}, kT1));
  transport->enqueue(setReply({record("all", "SYSTEM_ALL"), record("mine")}, kT2).withResponseDelay(1s));
  const auto future = startSync();
  waitForRequests(2);
  run([&]() { return store->clear(); });
  clock->advance(1s);
  finish(future);
  EXPECT_NO_THROW(future.result());  // a stale session ends the call quietly
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
  EXPECT_EQ(kvValue(ChatFoldersStore::setMarkKey), std::nullopt);
}

TEST_F(ChatFoldersRepositoryTest, ClearWhileTheSetIsFetchedStopsThePull) {
  transport->enqueue(setReply({record("all", "SYSTEM_ALL")}, kT1).withResponseDelay(1s));
  const auto future = startSync();
  waitForRequests(1);
  run([&]() { return store->clear(); });
  clock->advance(1s);
  finish(future);
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(kvValue(ChatFoldersStore::setMarkKey), std::nullopt);
}

TEST_F(ChatFoldersRepositoryTest, ASecondSyncWhileOneRunsReturnsAtOnce) {
  transport->enqueue(setReply({record("all", "SYSTEM_ALL")}, kT1).withResponseDelay(1s));
  const auto first = startSync();
  waitForRequests(1);
  EXPECT_TRUE(repo->isSyncing());
  sync();  // returns without a request of its own
  EXPECT_EQ(transport->requests().size(), 1);
  clock->advance(1s);
  finish(first);
  EXPECT_FALSE(repo->isSyncing());
  // A failed run clears the flag too.
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  EXPECT_THROW(sync(), foundation::HttpException);
  EXPECT_FALSE(repo->isSyncing());
}

TEST_F(ChatFoldersRepositoryTest, AReplyWithoutASetFailsTheSync) {
  transport->enqueue(FakeReply::bytes(200, QByteArray()));
  EXPECT_THROW(sync(), foundation::StateError);
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ChatFoldersRepositoryTest, LocalEditsApplyAtOnceAndRefuseBrokenLimits) {
  seedFolders({builtInAllChatsFolder()});
  ChatFolderDef family = folder(u"family"_s);
  family.position = 0;
  EXPECT_EQ(idsOf(run([&]() { return repo->saveFolder(family); })), (QStringList{u"family"_s, u"all"_s}));
  EXPECT_EQ(idsOf(stored()), (QStringList{u"family"_s, u"all"_s}));  // no repair of local edits
  EXPECT_EQ(idsOf(run([&]() { return repo->deleteFolder(u"family"_s); })), QStringList{u"all"_s});

  ChatFolderDef tooLong = folder(u"long"_s);
  tooLong.title = QString(65, u'я');
  EXPECT_THROW(run([&]() { return repo->saveFolder(tooLong); }), ChatFolderLimitException);
  EXPECT_EQ(idsOf(stored()), QStringList{u"all"_s});
  ASSERT_EQ(queue().size(), 1);  // the delete replaced the upsert; the refused edit queued nothing
  EXPECT_EQ(queue().first().toString(), u"ChatFolderDeleteOp(seq: 2, id: family)"_s);
}

TEST_F(ChatFoldersRepositoryTest, AnEditOverlappingASignOutGivesTheListItLoaded) {
  seedFolders({builtInAllChatsFolder()});
  // The edit loads, then the store is cleared before its write.
  auto edit = foundation::SharedFuture<QList<ChatFolderDef>>(repo->saveFolder(folder(u"late"_s)));
  run([&]() { return store->clear(); });
  ASSERT_TRUE(spinUntil([&] { return edit.isReady(); }, 10s));
  EXPECT_EQ(idsOf(edit.result()), QStringList{u"all"_s});
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
}

}  // namespace
}  // namespace halvoren
