// ctest-label: realtime (the local database answers from its own thread)
// The song sets cache against a scripted server: the list refresh (reconcile on the last page, upsert only
// when a page has more but no cursor, a stored edit flag kept), the optimistic entry edits and their
// roll-back (reorder, remove, key), the refusals that count as done, the workspace ownership of the cache,
// and a refresh of one workspace that ends after a switch to another.
#include "app/features/songs/data/song_sets_repository.h"

#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_set_mapping.h"

#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"

#include "foundation/reactive/stream.h"
#include "halvoren_api/api/song_sets_api.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json setJson(qint64 id, const char* title, bool mine = true, const char* visibility = "PERSONAL") {
  return {{"id", id},
          {"title", title},
          {"visibility", visibility},
          {"itemCount", 0},
          {"mine", mine},
          {"createdAt", "2026-04-01T09:00:00.000Z"},
          {"updatedAt", "2026-04-01T09:00:00.000Z"}};
}

Json itemJson(qint64 id, int position, const char* type = "SONG") {
  Json item = {{"id", id}, {"position", position}, {"type", type}, {"available", true}};
  if (std::string(type) == "SONG") item["songSlug"] = "song-" + std::to_string(id);
  return item;
}

Json detailJson(qint64 id, Json items, bool canEdit = true) {
  Json set = setJson(id, "Easter");
  set["canEdit"] = canEdit;
  set["items"] = std::move(items);
  return set;
}

FakeReply envelope(Json data, Json extra = Json::object()) {
  Json body = {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return FakeReply::json(200, body);
}

FakeReply listPage(Json sets, bool hasMore, std::optional<std::string> cursor = std::nullopt) {
  Json pagination = {{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = *cursor;
  return envelope(std::move(sets), {{"pagination", pagination}});
}

class SongSetsRepositoryTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    std::shared_ptr<foundation::Clock> clockPtr(&clock, [](foundation::Clock*) {});
    kv = std::make_shared<KvDao>(db, clockPtr);
    dao = std::make_shared<SongSetsDao>(*db);
    repository = std::make_shared<SongSetsRepository>(std::make_shared<api::SongSetsApi>(client), dao, kv,
                                                      clockPtr, [this] { return active; });
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString line = QString::fromLatin1(r.method) + u' ' + r.url.path();
      requests.append(line);
      bodies.append(r.body ? foundation::parseJson(*r.body) : Json());
      if (onRequest) onRequest(line);
      if (replies.isEmpty()) return errorReply(500, "NO_REPLY");
      return replies.takeFirst();
    });
  }

  template <typename T>
  T await(QCoro::Task<T> task) {
    return run([&]() -> QCoro::Task<T> { co_return co_await std::move(task); });
  }
  void await(QCoro::Task<> task) {
    run([&]() -> QCoro::Task<> { co_await std::move(task); });
  }
  // Runs the operation `op` starts; what it threw, or null.
  template <typename F>
  std::exception_ptr failureOf(F op) {
    try {
      run([&]() -> QCoro::Task<> { co_await op(); });
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  // A cached set 12 with the given entries, as a detail reply leaves it.
  void seedDetail(Json items, int itemCount = 0) {
    Json detail = detailJson(12, std::move(items));
    detail["itemCount"] = itemCount;
    replies.append(envelope(detail));
    await(repository->refreshSet(12));
    requests.clear();
    bodies.clear();
  }
  QList<qint64> cachedOrder(qint64 setId = 12) {
    const QList<SongSetItemEntity> rows = await(dao->getItems(setId));
    QList<qint64> ids;
    for (const SongSetItemEntity& row : rows) ids.append(row.id);
    return ids;
  }
  QList<int> cachedPositions(qint64 setId = 12) {
    const QList<SongSetItemEntity> rows = await(dao->getItems(setId));
    QList<int> positions;
    for (const SongSetItemEntity& row : rows) positions.append(static_cast<int>(row.position));
    return positions;
  }
  std::optional<SongSet> cachedSet(qint64 setId = 12) {
    const std::optional<SongSetEntity> row = await(dao->getSet(setId));
    if (!row) return std::nullopt;
    return songSetFromEntity(*row);
  }
  QList<qint64> cachedSetIds() {
    QList<qint64> ids;
    for (const SongSetEntity& row : await(dao->watchSets().first())) ids.append(row.id);
    return ids;
  }

  std::optional<QString> active = u"A"_s;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<SongSetsDao> dao;
  std::shared_ptr<SongSetsRepository> repository;
  QList<FakeReply> replies;
  QStringList requests;
  QList<Json> bodies;
  std::function<void(const QString&)> onRequest;
};

TEST_F(SongSetsRepositoryTest, AListRefreshReconcilesOnlyWhenTheServerSaysItIsTheLastPage) {
  struct Case {
    const char* name;
    QList<FakeReply> pages;
    QList<qint64> cached;
  };
  const QList<Case> cases{
      {"the last page drops the sets the server no longer lists",
       {listPage(Json::array({setJson(2, "B")}), true, "c1"),
        listPage(Json::array({setJson(3, "C")}), false)},
       {3, 2}},
      {"more but no cursor: upserts and deletes nothing",
       {listPage(Json::array({setJson(3, "C")}), true)},
       {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    await(dao->clearAll());
    await(dao->upsertSet(songSetRow(songSetFromJson(setJson(1, "Old")), 0), dao->ticket()));
    await(dao->upsertSet(songSetRow(songSetFromJson(setJson(2, "B")), 0), dao->ticket()));
    replies = c.pages;
    await(repository->refreshSets());
    EXPECT_EQ(cachedSetIds(), c.cached) << "equal sort times: the larger id first";
  }
  const QUrlQuery second(transport->requests().at(1).url);
  EXPECT_EQ(second.queryItemValue(u"cursor"_s), u"c1"_s);
  EXPECT_EQ(second.queryItemValue(u"scope"_s), u"ALL"_s);
}

TEST_F(SongSetsRepositoryTest, AListRefreshKeepsTheEditFlagADetailReplyTold) {
  seedDetail(Json::array({itemJson(10, 1)}));
  ASSERT_EQ(cachedSet()->canEdit, true);
  replies.append(listPage(Json::array({setJson(12, "Easter renamed")}), false));
  await(repository->refreshSets());
  EXPECT_EQ(cachedSet()->title, u"Easter renamed"_s);
  EXPECT_EQ(cachedSet()->canEdit, true);
  EXPECT_EQ(cachedOrder(), (QList<qint64>{10})) << "the entries of a set that stays are kept";
}

TEST_F(SongSetsRepositoryTest, ReorderWritesTheNewPositionsAtOnceAndRollsBackOnARefusal) {
  seedDetail(Json::array({itemJson(10, 1), itemJson(11, 2), itemJson(12, 3)}));
  QList<qint64> orderAtRequest;
  QList<int> positionsAtRequest;
  onRequest = [&](const QString&) {
    // Through the DAO on its own worker: what the optimistic write left before the reply.
    foundation::SqlConnection raw;
    raw.open(dir.path() + u"/support/halvoren.sqlite"_s);
    for (const auto& row : raw.select(u"SELECT id, position FROM song_set_items ORDER BY position, id"_s)) {
      orderAtRequest.append(row.at(0).toInt64());
      positionsAtRequest.append(static_cast<int>(row.at(1).toInt64()));
    }
  };
  replies.append(errorReply(409, "SONG_SET.CONFLICT", "Busy"));
  const std::exception_ptr failure = failureOf([&] {
    return repository->reorderItems(12, QList<qint64>{12, 10, 11});
  });
  ASSERT_TRUE(failure);
  EXPECT_EQ(orderAtRequest, (QList<qint64>{12, 10, 11}));
  EXPECT_EQ(positionsAtRequest, (QList<int>{1, 2, 3}));
  EXPECT_EQ(bodies.at(0), (Json{{"itemIds", {12, 10, 11}}}));
  EXPECT_EQ(requests.at(0), u"PUT /api/v1/song-sets/12/items/order"_s);
  EXPECT_EQ(cachedOrder(), (QList<qint64>{10, 11, 12})) << "the old rows are back";
  EXPECT_EQ(cachedPositions(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(songApiErrorMessage(failure), u"Busy"_s);
}

TEST_F(SongSetsRepositoryTest, ReorderOfAVanishedSetDropsItFromTheCache) {
  seedDetail(Json::array({itemJson(10, 1), itemJson(11, 2)}));
  replies.append(errorReply(404, "SONG_SET.NOT_FOUND"));
  EXPECT_TRUE(failureOf([&] { return repository->reorderItems(12, QList<qint64>{11, 10}); }));
  EXPECT_EQ(cachedSet(), std::nullopt);
  EXPECT_TRUE(cachedOrder().isEmpty());
}

TEST_F(SongSetsRepositoryTest, RemovingAnEntryCountsSongsOnlyAndTakesAVanishedEntryAsDone) {
  struct Case {
    const char* name;
    qint64 itemId;
    int itemCount;
    FakeReply reply;
    bool fails;
    int countAfter;
    QList<qint64> orderAfter;
  };
  const QList<Case> cases{
      {"a song lowers the count", 10, 2, envelope(nullptr), false, 1, {11, 12}},
      {"a break leaves it", 11, 2, envelope(nullptr), false, 2, {10, 12}},
      {"never below zero", 10, 0, envelope(nullptr), false, 0, {11, 12}},
      {"the entry was gone already: done, stays removed",
       10,
       2,
       errorReply(404, "SONG_SET.ITEM_NOT_FOUND"),
       false,
       1,
       {11, 12}},
      {"another refusal puts both back", 10, 2, errorReply(403, "SONG_SET.FORBIDDEN"), true, 2, {10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seedDetail(Json::array({itemJson(10, 1), itemJson(11, 2, "BREAK"), itemJson(12, 3)}), c.itemCount);
    replies.append(c.reply);
    const std::exception_ptr failure = failureOf([&] { return repository->removeItem(12, c.itemId); });
    EXPECT_EQ(static_cast<bool>(failure), c.fails);
    EXPECT_EQ(requests.value(0), u"DELETE /api/v1/song-sets/12/items/%1"_s.arg(c.itemId));
    EXPECT_EQ(cachedSet()->itemCount, c.countAfter);
    EXPECT_EQ(cachedOrder(), c.orderAfter);
  }
}

TEST_F(SongSetsRepositoryTest, RemovingFromAVanishedSetDropsTheSetAndReportsNoFailure) {
  seedDetail(Json::array({itemJson(10, 1)}), 1);
  replies.append(errorReply(404, "SONG_SET.NOT_FOUND"));
  EXPECT_FALSE(failureOf([&] { return repository->removeItem(12, 10); }));
  EXPECT_EQ(cachedSet(), std::nullopt);
}

TEST_F(SongSetsRepositoryTest, AKeyChangeShowsAtOnceAndFollowsTheRefusal) {
  struct Case {
    const char* name;
    FakeReply reply;
    std::optional<QString> keyAfter;
    bool entryKept;
  };
  Json changed = itemJson(10, 1);
  changed["songKey"] = "A";
  const QList<Case> cases{
      {"the reply's entry is kept", envelope(changed), u"A"_s, true},
      {"a refusal restores the entry", errorReply(403, "SONG_SET.FORBIDDEN"), std::nullopt, true},
      {"a vanished entry is dropped", errorReply(404, "SONG_SET.ITEM_NOT_FOUND"), std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seedDetail(Json::array({itemJson(10, 1)}), 1);
    std::optional<QString> keyAtRequest;
    onRequest = [&](const QString&) {
      foundation::SqlConnection raw;
      raw.open(dir.path() + u"/support/halvoren.sqlite"_s);
      const auto rows = raw.select(u"SELECT payload FROM song_set_items WHERE id = 10"_s);
      if (!rows.isEmpty())
        keyAtRequest = songSetItemFromJson(foundation::parseJson(rows.at(0).at(0).toText().toUtf8())).songKey;
    };
    replies.append(c.reply);
    static_cast<void>(failureOf([&] { return repository->setItemKey(12, 10, u"A"_s); }));
    onRequest = nullptr;
    EXPECT_EQ(keyAtRequest, u"A"_s) << "written before the server answers";
    EXPECT_EQ(bodies.value(0), (Json{{"songKey", "A"}}));
    const QList<SongSetItemEntity> rows = await(dao->getItems(12));
    EXPECT_EQ(!rows.isEmpty(), c.entryKept);
    if (!rows.isEmpty()) {
      EXPECT_EQ(songSetItemFromEntity(rows.at(0)).songKey, c.keyAfter);
    }
  }
}

TEST_F(SongSetsRepositoryTest, ABlankBreakCaptionIsSentEmptyAndShownAsNone) {
  seedDetail(Json::array({itemJson(11, 1, "BREAK")}));
  Json reply = itemJson(11, 1, "BREAK");
  replies.append(envelope(reply));
  const SongSetItem item = await(repository->setItemTitle(12, 11, u"   "_s));
  EXPECT_EQ(bodies.at(0), (Json{{"title", ""}}));
  EXPECT_EQ(item.title, std::nullopt);
}

TEST_F(SongSetsRepositoryTest, WhatCreatingAndChangingASetSend) {
  replies.append(envelope(detailJson(20, Json::array())));
  const SongSet created = await(repository->createSet(DateTime::utc(2026, 5, 12), true, u"Easter"_s));
  EXPECT_EQ(created.id, 20);
  EXPECT_EQ(
      bodies.at(0),
      (Json{{"title", "Easter"}, {"serviceDate", "2026-05-12T00:00:00.000Z"}, {"visibility", "WORKSPACE"}}));
  EXPECT_TRUE(cachedSet(20).has_value());

  replies.append(envelope(detailJson(20, Json::array())));
  await(repository->updateSet(20, std::nullopt, std::nullopt, u"Easter Sunday"_s));
  EXPECT_EQ(bodies.at(1), (Json{{"title", "Easter Sunday"}})) << "no date and no visibility when not given";

  replies.append(envelope(detailJson(20, Json::array())));
  await(repository->addBreak(20, u"  "_s));
  EXPECT_EQ(bodies.at(2), (Json{{"items", Json::array({{{"type", "BREAK"}}})}}));
  replies.append(envelope(detailJson(20, Json::array())));
  await(repository->addSongs(20, {u"a"_s, u"b"_s}));
  EXPECT_EQ(bodies.at(3), (Json{{"items", Json::array({{{"type", "SONG"}, {"songSlug", "a"}},
                                                       {{"type", "SONG"}, {"songSlug", "b"}}})}}));
}

TEST_F(SongSetsRepositoryTest, ARefusedChangeOfASetWritesTheCachedRowBack) {
  seedDetail(Json::array());
  const SongSet before = *cachedSet();
  std::optional<QString> titleAtRequest;
  onRequest = [&](const QString&) {
    foundation::SqlConnection raw;
    raw.open(dir.path() + u"/support/halvoren.sqlite"_s);
    const auto rows = raw.select(u"SELECT payload FROM song_sets WHERE id = 12"_s);
    titleAtRequest = songSetFromJson(foundation::parseJson(rows.at(0).at(0).toText().toUtf8())).title;
  };
  replies.append(errorReply(403, "SONG_SET.FORBIDDEN"));
  EXPECT_TRUE(failureOf([&] { return repository->updateSet(12, std::nullopt, true, u"Renamed"_s); }));
  EXPECT_EQ(titleAtRequest, u"Renamed"_s);
  EXPECT_EQ(cachedSet(), before);
}

TEST_F(SongSetsRepositoryTest, DeletingAVanishedSetIsDoneAndAnotherRefusalPutsItBack) {
  seedDetail(Json::array({itemJson(10, 1)}));
  replies.append(errorReply(500, "INTERNAL"));
  EXPECT_TRUE(failureOf([&] { return repository->deleteSet(12); }));
  EXPECT_TRUE(cachedSet().has_value());
  EXPECT_EQ(cachedOrder(), (QList<qint64>{10}));

  replies.append(errorReply(404, "SONG_SET.NOT_FOUND"));
  EXPECT_FALSE(failureOf([&] { return repository->deleteSet(12); }));
  EXPECT_EQ(cachedSet(), std::nullopt);
}

TEST_F(SongSetsRepositoryTest, OwnershipOfTheCacheGoesToOneWorkspaceAtATime) {
  seedDetail(Json::array({itemJson(10, 1)}));
  await(repository->ensureWorkspaceOwnership(u"A"_s));
  EXPECT_TRUE(cachedSet().has_value()) << "no recorded workspace: recorded, nothing deleted";
  EXPECT_EQ(await(kv->getString(SongSetsRepository::kWorkspaceIdKey)), u"A"_s);
  await(repository->ensureWorkspaceOwnership(u"A"_s));
  EXPECT_TRUE(cachedSet().has_value());
  await(repository->ensureWorkspaceOwnership(u"B"_s));
  EXPECT_EQ(cachedSet(), std::nullopt);
  EXPECT_TRUE(cachedOrder().isEmpty());
  EXPECT_EQ(await(kv->getString(SongSetsRepository::kWorkspaceIdKey)), u"B"_s);
}

TEST_F(SongSetsRepositoryTest, ARefreshOfOneWorkspaceThatEndsAfterASwitchWritesNothingForTheOther) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<>(SongSetsRepository&)> op;
    FakeReply reply;
  };
  const QList<Case> cases{
      {"the list", [](SongSetsRepository& r) -> QCoro::Task<> { co_await r.refreshSets(); },
       listPage(Json::array({setJson(7, "Of A")}), false)},
      {"one set", [](SongSetsRepository& r) -> QCoro::Task<> { co_await r.refreshSet(7); },
       envelope(detailJson(7, Json::array({itemJson(70, 1)})))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    active = u"A"_s;
    await(repository->ensureWorkspaceOwnership(u"A"_s));
    await(dao->clearAll());
    // B's own set, as B's first refresh left it.
    replies = {c.reply};
    onRequest = [&](const QString&) { active = u"B"_s; };
    const std::exception_ptr failure = failureOf([&] { return c.op(*repository); });
    onRequest = nullptr;
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), SongSetsWorkspaceChanged);
    EXPECT_TRUE(cachedSetIds().isEmpty()) << "nothing of A's reply reaches the cache";
    EXPECT_TRUE(cachedOrder(7).isEmpty());
  }
}

TEST_F(SongSetsRepositoryTest, WatchersSeeTheOwnAndSharedSetsAndADetailFollowsItsSetRow) {
  await(dao->upsertSet(songSetRow(songSetFromJson(setJson(1, "Mine")), 0), dao->ticket()));
  await(dao->upsertSet(songSetRow(songSetFromJson(setJson(2, "Shared", false, "WORKSPACE")), 0),
                       dao->ticket()));
  await(dao->upsertSet(songSetRow(songSetFromJson(setJson(3, "Someone else's", false)), 0), dao->ticket()));
  QList<qint64> ids;
  for (const SongSet& set : await(repository->watchSets().first())) ids.append(set.id);
  EXPECT_EQ(ids, (QList<qint64>{2, 1})) << "another user's personal set is never shown";

  EXPECT_EQ(await(repository->watchDetail(99).first()), std::nullopt);
  seedDetail(Json::array({itemJson(11, 2), itemJson(10, 1)}));
  const std::optional<SongSetDetail> detail = await(repository->watchDetail(12).first());
  ASSERT_TRUE(detail);
  ASSERT_EQ(detail->items.size(), 2);
  EXPECT_EQ(detail->items.at(0).id, 10) << "by position";
}

}  // namespace
}  // namespace halvoren
