// ctest-label: realtime (loopback sockets and servers, on real time)
// The song sets of the local test backend as the client reads them: the demo user's own and the shared sets
// (never another member's personal one), "Easter" with its keys, break and unavailable song, the refusals the
// client acts on (another member's set, a vanished entry, a refused reorder), and a new set with songs, a
// break and a key; every reply decodes with the generated envelopes.
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_set_mapping.h"

#include "foundation/async/fake_clock.h"
#include "halvoren_api/api/song_sets_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using namespace Qt::StringLiterals;

class SongSetsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    session_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    api_ = std::make_shared<api::SongSetsApi>(session_.client);
  }
  template <typename T>
  std::optional<QString> codeOf(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (...) {
      return songApiErrorCode(std::current_exception());
    }
    return std::nullopt;
  }
  SongSetDetail detail(qint64 id) { return songSetDetailFromWire(runTask(api_->getSongSet(id)).data->data); }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession session_;
  std::shared_ptr<api::SongSetsApi> api_;
};

TEST_F(SongSetsBackendTest, TheListHoldsTheUsersOwnAndTheSharedSetsNewestFirst) {
  const auto reply = runTask(api_->listSongSets());
  ASSERT_TRUE(reply.data);
  QStringList titles;
  for (const api::SongSetSummary& s : reply.data->data) titles.append(s.title);
  EXPECT_EQ(titles.mid(0, 2), (QStringList{u"Easter"_s, u"Sunday service"_s})) << "the coming ones first";
  EXPECT_EQ(titles.size(), 14) << "the church's twelve past Sunday sets after them";
  EXPECT_FALSE(titles.contains(u"Rehearsal"_s)) << "Maria's personal set stays hers";
  EXPECT_FALSE(reply.data->pagination.hasMore);

  const SongSetDetail easter = detail(songSetFromSummary(reply.data->data.at(0)).id);
  EXPECT_TRUE(easter.set.mine);
  EXPECT_EQ(easter.set.canEdit, true);
  EXPECT_EQ(easter.set.itemCount, 4) << "the break is no song";
  EXPECT_EQ(easter.set.serviceDate->month(), 5);
  EXPECT_EQ(easter.set.serviceDate->day(), 12);
  ASSERT_EQ(easter.items.size(), 5);
  EXPECT_EQ(easter.items.at(0).songTitle, u"Morning Light"_s);
  EXPECT_EQ(easter.items.at(0).songKey, u"A"_s);
  EXPECT_TRUE(easter.items.at(0).arrangementKey.has_value());
  EXPECT_TRUE(easter.items.at(2).isBreak());
  EXPECT_EQ(easter.items.at(2).title, u"Sermon"_s);
  EXPECT_FALSE(easter.items.at(4).available) << "its song is gone from the songbook";
  EXPECT_FALSE(canOpenSongSetItem(easter.items.at(4)));
}

TEST_F(SongSetsBackendTest, RefusalsAreTheOnesTheClientActsOn) {
  const auto list = runTask(api_->listSongSets());
  const qint64 easter = list.data->data.at(0).id;
  const qint64 shared = list.data->data.at(1).id;
  EXPECT_EQ(detail(shared).set.canEdit, false);
  api::UpdateSongSetRequest rename;
  rename.title = u"Mine now"_s;
  EXPECT_EQ(codeOf(api_->updateSongSet(shared, rename)), u"SONG_SET.FORBIDDEN"_s);
  EXPECT_EQ(codeOf(api_->getSongSet(99999)), u"SONG_SET.NOT_FOUND"_s);
  EXPECT_EQ(codeOf(api_->deleteSongSetItem(easter, 99999)), u"SONG_SET.ITEM_NOT_FOUND"_s);

  QList<qint64> reversed;
  for (const SongSetItem& item : detail(easter).items) reversed.prepend(item.id);
  backend_.setSongSetReorderRefused(true);
  api::ReorderSongSetItemsRequest order;
  order.itemIds = reversed;
  EXPECT_EQ(codeOf(api_->reorderSongSetItems(easter, order)), u"SONG_SET.ORDER_CONFLICT"_s);
  backend_.setSongSetReorderRefused(false);
  const SongSetDetail reordered =
      songSetDetailFromWire(runTask(api_->reorderSongSetItems(easter, order)).data->data);
  QList<qint64> ids;
  for (const SongSetItem& item : reordered.items) ids.append(item.id);
  EXPECT_EQ(ids, reversed);
  EXPECT_EQ(reordered.items.at(0).position, 1);
}

TEST_F(SongSetsBackendTest, ANewSetTakesSongsABreakAndAKey) {
  api::CreateSongSetRequest create;
  create.title = u"Youth night"_s;
  create.visibility = u"WORKSPACE"_s;
  const SongSetDetail created = songSetDetailFromWire(runTask(api_->createSongSet(create)).data->data);
  EXPECT_TRUE(created.set.isShared());
  EXPECT_TRUE(created.items.isEmpty());

  api::AddSongSetItemsRequest add;
  for (const char* slug : {"morning-light", "living-water"}) {
    api::AddSongSetItemRequest item;
    item.songSlug = QString::fromLatin1(slug);
    add.items.append(item);
  }
  api::AddSongSetItemRequest pause;
  pause.type = u"BREAK"_s;
  add.items.append(pause);
  const SongSetDetail filled =
      songSetDetailFromWire(runTask(api_->addSongSetItems(created.set.id, add)).data->data);
  ASSERT_EQ(filled.items.size(), 3);
  EXPECT_EQ(filled.set.itemCount, 2);
  EXPECT_EQ(filled.items.at(2).title, std::nullopt);

  api::UpdateSongSetItemRequest key;
  key.songKey = u"D"_s;
  const SongSetItem keyed = songSetItemFromWire(
      runTask(api_->updateSongSetItem(created.set.id, filled.items.at(1).id, key)).data->data);
  EXPECT_EQ(keyed.songKey, u"D"_s);
  EXPECT_EQ(keyed.songTitle, u"Living Water"_s);

  const auto list = runTask(api_->listSongSets());
  bool listed = false;
  for (const api::SongSetSummary& s : list.data->data) listed = listed || s.id == created.set.id;
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace halvoren
