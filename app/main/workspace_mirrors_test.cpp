// ctest-label: realtime (the local database answers from its own thread)
// Every listing whose pages name no workspace (the server answers for the session's) across a workspace
// switch between its pages: the sync that began before the switch neither writes nor deletes — also when the
// user came back to its workspace before its last page — and the new workspace's own sync, started by the
// sync coordinator at the switch or on the return, runs in full meanwhile.
#include "app/core/offline/sync_coordinator.h"
#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_repository.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/membership/application/members_repository_providers.h"
#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/songs/data/songs_offline_repository.h"

#include "foundation/async/spawn.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <algorithm>
#include <functional>
#include <map>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::ProviderContainer;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The ids a mirror holds (or a listing gave) for a workspace, sorted.
using Ids = QList<qint64>;
using Listings = std::map<QString, Ids>;

Json memberJson(qint64 id) {
  return {{"userId", id},
          {"firstName", "Member"},
          {"status", "MEMBER"},
          {"role",
           {{"id", 13},
            {"name", "Member"},
            {"system", true},
            {"permissionCodes", Json::array()},
            {"memberCount", 0},
            {"createdAt", "2020-01-01T00:00:00Z"}}},
          {"joinedAt", "2021-05-01T10:00:00Z"},
          {"additionalRoles", Json::array()}};
}

Json unitJson(qint64 id) {  // a group or a ministry
  return {{"id", id},
          {"workspaceId", id / 100},
          {"name", "Unit " + std::to_string(id)},
          {"attendanceEnabled", true},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-10T10:00:00.000Z"},
          {"leaderUserIds", Json::array()},
          {"responsibleUserIds", Json::array()},
          {"viewerRole", "MEMBER"},
          {"reminderOffsetMinutes", 90},
          {"isPinned", false},
          {"memberCount", 1}};
}

Json contactJson(qint64 id) {
  return {{"id", id},
          {"firstName", "Contact"},
          {"source", "MANUAL"},
          {"isFavorite", false},
          {"createdAt", "2025-01-01T00:00:00Z"},
          {"updatedAt", "2026-01-01T00:00:00Z"},
          {"workspaceIds", {id / 100}}};
}

Json calendarJson(qint64 id) {
  return {{"id", id},
          {"owner", {{"type", "WORKSPACE"}, {"id", id / 100}}},
          {"name", "Calendar"},
          {"eventCreatePolicy", {{"mode", "MANAGERS"}}},
          {"settings", {{"calendarId", id}, {"enabled", true}, {"notificationsEnabled", true}}},
          {"canCreateEvents", false},
          {"isArchived", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

Json songsJson(const Ids& ids) {
  Json songs = Json::array();
  Json arrangements = Json::array();
  for (const qint64 id : ids) {
    const std::string slug = "s" + std::to_string(id);
    songs.push_back({{"slug", slug},
                     {"title", "Song"},
                     {"language", "en"},
                     {"themes", Json::array()},
                     {"origin", "WORKSPACE"},
                     {"isFavorite", false},
                     {"active", true},
                     {"updatedAt", "2026-01-01T10:00:00Z"}});
    arrangements.push_back({{"id", id},
                            {"songSlug", slug},
                            {"scope", "CATALOG"},
                            {"body", "[G]Line"},
                            {"isCanonical", true},
                            {"isWorkspaceDefault", false},
                            {"updatedAt", "2026-01-01T10:00:00Z"}});
  }
  return {{"songs", songs},
          {"arrangements", arrangements},
          {"favorites", Json::array()},
          {"deletedSongSlugs", Json::array()},
          {"deletedArrangementIds", Json::array()}};
}

QCoro::Task<> syncMembers(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<MembersLocalRepository> repo = c->read(membersLocalRepositoryProvider);
  co_await repo->syncAll(ws);
}
QCoro::Task<Ids> cachedMembers(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<WorkspaceMembersDao> dao = c->read(workspaceMembersDaoProvider);
  Ids ids;
  for (const WorkspaceMemberEntity& row : co_await dao->getAll())
    if (row.workspaceId == ws) ids.append(row.userId);
  co_return ids;
}

QCoro::Task<> syncGroups(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<GroupsRepository> repo = c->read(groupsRepositoryProvider);
  co_await repo->sync(ws);
}
QCoro::Task<Ids> cachedGroups(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<GroupsRepository> repo = c->read(groupsRepositoryProvider);
  Ids ids;
  for (const SmallGroup& g : co_await repo->watch(ws).first()) ids.append(g.id);
  co_return ids;
}

QCoro::Task<> syncMinistries(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<MinistriesRepository> repo = c->read(ministriesRepositoryProvider);
  co_await repo->sync(ws);
}
QCoro::Task<Ids> cachedMinistries(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<MinistriesRepository> repo = c->read(ministriesRepositoryProvider);
  Ids ids;
  for (const Ministry& m : co_await repo->watch(ws).first()) ids.append(m.id);
  co_return ids;
}

// The address book is the user's, not a workspace's: its one table is read for every workspace.
QCoro::Task<> syncContacts(ProviderContainer* c, QString, Listings*) {
  std::shared_ptr<ContactsRepository> repo = c->read(contactsRepositoryProvider);
  co_await repo->sync();
}
QCoro::Task<Ids> cachedContacts(ProviderContainer* c, QString, Listings*) {
  std::shared_ptr<ContactsDao> dao = c->read(contactsDaoProvider);
  Ids ids;
  for (const ContactEntity& row : co_await dao->getAll()) ids.append(row.serverId.value_or(0));
  co_return ids;
}

// The downloaded catalogue belongs to one workspace at a time.
QCoro::Task<> syncSongs(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<SongsOfflineRepository> repo = c->read(songsOfflineRepositoryProvider);
  co_await repo->download(ws);
}
QCoro::Task<Ids> cachedSongs(ProviderContainer* c, QString ws, Listings*) {
  std::shared_ptr<SongsOfflineRepository> repo = c->read(songsOfflineRepositoryProvider);
  std::shared_ptr<KvDao> kv = c->read(kvDaoProvider);
  Ids ids;
  if (co_await kv->getString(SongsOfflineRepository::kWorkspaceIdKey) != ws) co_return ids;
  for (const SongCatalogEntity& row : co_await repo->watchSongSummaries().first())
    ids.append(row.slug.mid(1).toLongLong());
  co_return ids;
}

// Calendars are listed, not mirrored: what a listing gave is what counts.
QCoro::Task<> listCalendars(ProviderContainer* c, QString ws, Listings* listings) {
  std::shared_ptr<CalendarRepository> repo = c->read(calendarRepositoryProvider);
  Ids ids;
  for (const Calendar& calendar : co_await repo->listCalendars(true)) ids.append(calendar.id);
  (*listings)[ws] = ids;
}
QCoro::Task<Ids> listedCalendars(ProviderContainer*, QString ws, Listings* listings) {
  co_return listings->count(ws) ? listings->at(ws) : Ids();
}

struct Mirror {
  const char* name;
  QString path;
  std::function<Json(const Ids&)> data;
  std::function<QCoro::Task<>(ProviderContainer*, QString, Listings*)> sync;
  std::function<QCoro::Task<Ids>(ProviderContainer*, QString, Listings*)> held;
  bool perWorkspace = true;
  // Starts with workspace 1's earlier listing stored, so that a stale sync that deletes rows shows.
  bool seeded = true;
  // Keeps one workspace's rows at a time: another workspace's own sync replaces them.
  bool oneWorkspaceAtATime = false;
};

void PrintTo(const Mirror& mirror, std::ostream* out) { *out << mirror.name; }

Json itemsOf(const Ids& ids, Json (*item)(qint64)) {
  Json out = Json::array();
  for (const qint64 id : ids) out.push_back(item(id));
  return out;
}

const Mirror kMirrors[] = {
    {"members", u"/api/v1/workspace/members"_s, [](const Ids& ids) { return itemsOf(ids, memberJson); },
     syncMembers, cachedMembers},
    {"groups", u"/api/v1/groups"_s, [](const Ids& ids) { return itemsOf(ids, unitJson); }, syncGroups,
     cachedGroups},
    {"ministries", u"/api/v1/ministries"_s, [](const Ids& ids) { return itemsOf(ids, unitJson); },
     syncMinistries, cachedMinistries},
    {"contacts", u"/api/v1/contacts"_s, [](const Ids& ids) { return itemsOf(ids, contactJson); },
     syncContacts, cachedContacts, false, false},
    {"songs", u"/api/v1/songs/sync"_s, songsJson, syncSongs, cachedSongs, true, true, true},
    {"calendars", u"/api/v1/calendars"_s, [](const Ids& ids) { return itemsOf(ids, calendarJson); },
     listCalendars, listedCalendars, true, false},
};

// The whole listing of workspace `ws`: ids ws*100 + 1..4, two a page.
Ids listingOf(int ws) { return {ws * 100 + 1, ws * 100 + 2, ws * 100 + 3, ws * 100 + 4}; }
// An earlier listing of `ws`, one page, that a full sync of it fills in.
Ids earlierListingOf(int ws) { return {ws * 100 + 1, ws * 100 + 3}; }

QCoro::Task<> finish(QCoro::Task<> sync, std::shared_ptr<bool> done) {
  try {
    co_await std::move(sync);
  } catch (...) {  // a sync that outlived its session may fail, as long as it wrote nothing
  }
  *done = true;
}

// A server of two workspaces whose every listing has two pages and answers for the session's workspace;
// `held` requests are answered a second later (on the fake clock).
class WorkspaceMirrorsTest : public testing::SessionFixture, public ::testing::WithParamInterface<Mirror> {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    switchTo(1);
    transport->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
    const Mirror& m = GetParam();
    if (m.seeded) {
      earlier = true;
      const auto seeded = start(m, 1);
      waitFor([&] { return *seeded; });
      settleDatabase();
      ASSERT_EQ(rowsOf(m, 1), earlierListingOf(1));
      earlier = false;
      switchTo(1);  // the syncs below begin in a session of their own
    }
    asked = 0;
  }
  void TearDown() override { settleDatabase(); }

  FakeReply answer(const foundation::TransportRequest& r) {
    const Mirror* mirror = nullptr;
    for (const Mirror& m : kMirrors) {
      if (r.url.path() == m.path) mirror = &m;
    }
    if (!mirror) return errorReply(404, "NOT_FOUND");
    ++asked;
    const QUrlQuery query(r.url);
    int page = query.queryItemValue(u"page"_s).toInt();
    for (const auto& [key, value] : query.queryItems()) {
      if (value.startsWith(u'c')) page = value.mid(1).toInt();
    }
    const Ids all = earlier ? earlierListingOf(serving) : listingOf(serving);
    const int pages = int(all.size() + 1) / 2;
    const bool last = page >= pages - 1;
    Json pagination = {{"page", page},        {"size", 100},      {"totalElements", all.size()},
                       {"totalPages", pages}, {"hasMore", !last}, {"fullResync", false}};
    if (!last) pagination["cursor"] = "c" + std::to_string(page + 1);
    if (last) pagination["syncToken"] = "t" + std::to_string(serving);
    FakeReply reply = FakeReply::json(200, {{"success", true},
                                            {"data", mirror->data(all.mid(page * 2, 2))},
                                            {"error", nullptr},
                                            {"meta", {{"requestId", "r"}}},
                                            {"pagination", pagination}});
    if (held == 0) return reply;
    --held;
    return std::move(reply).withResponseDelay(1s);
  }

  void switchTo(int ws) {
    serving = ws;
    sessionController()->setState(AuthState::authenticated(QString::number(ws)));
  }
  std::shared_ptr<bool> start(const Mirror& m, int ws) {
    auto done = std::make_shared<bool>(false);
    foundation::spawn(finish(m.sync(container.get(), QString::number(ws), &listings), done), u"[Test]"_s);
    return done;
  }
  // What the session's switch to `ws` does: the coordinator takes that workspace's registration and runs it.
  std::shared_ptr<bool> follow(const Mirror& m, int ws) {
    coordinator->unregisterAll();
    coordinator->registerDomain({QString::fromLatin1(m.name), 900s, [this, &m, ws] {
                                   return m.sync(container.get(), QString::number(ws), &listings);
                                 }});
    auto done = std::make_shared<bool>(false);
    foundation::spawn(finish(coordinator->runTriggered(u"session"_s), done), u"[Test]"_s);
    return done;
  }
  // What workspace 1 holds when nothing wrote to it since the set-up.
  static Ids untouched(const Mirror& m) { return m.seeded ? earlierListingOf(1) : Ids(); }
  void waitFor(const std::function<bool()>& ready) {
    ASSERT_TRUE(foundation::testing::spinUntil(ready, 10s));
  }
  Ids rowsOf(const Mirror& m, int ws) {
    Ids ids = run([&]() { return m.held(container.get(), QString::number(ws), &listings); });
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  int serving = 1;
  int held = 0;
  int asked = 0;
  bool earlier = false;
  Listings listings;
  std::shared_ptr<SyncCoordinator> coordinator = std::make_shared<SyncCoordinator>(
      std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {}));
};

TEST_P(WorkspaceMirrorsTest, ASyncThatOutlivesItsWorkspaceWritesNothingAndTheNewOneSyncsOnItsOwn) {
  const Mirror& m = GetParam();
  held = 1;
  const auto stale = follow(m, 1);  // its first page (workspace 1's) arrives after the switch
  waitFor([&] { return asked == 1; });
  switchTo(2);
  const auto own = follow(m, 2);
  clock.advance(1s);
  waitFor([&] { return *stale && *own; });
  settleDatabase();
  if (m.perWorkspace && !m.oneWorkspaceAtATime) {
    EXPECT_EQ(rowsOf(m, 1), untouched(m)) << "workspace 1's rows changed";
  }
  EXPECT_EQ(rowsOf(m, 2), listingOf(2)) << "workspace 2's own sync ran in full";
}

TEST_P(WorkspaceMirrorsTest, ASyncStartedOnTheReturnRunsBesideTheStaleOne) {
  const Mirror& m = GetParam();
  held = 1;
  const auto stale = start(m, 1);
  waitFor([&] { return asked == 1; });
  switchTo(2);
  switchTo(1);
  const auto own = start(m, 1);
  clock.advance(1s);
  waitFor([&] { return *stale && *own; });
  settleDatabase();
  EXPECT_EQ(rowsOf(m, 1), listingOf(1)) << "the sync of the return did not run in full";
}

TEST_P(WorkspaceMirrorsTest, ASyncWhoseWorkspaceCameBackBetweenItsPagesWritesNothing) {
  const Mirror& m = GetParam();
  held = 1;
  const auto stale = start(m, 1);
  waitFor([&] { return asked == 1; });
  switchTo(2);
  held = 1;
  clock.advance(1s);  // a page asked for now is answered with workspace 2's rows
  waitFor([&] { return asked == 2 || *stale; });
  switchTo(1);
  clock.advance(1s);
  waitFor([&] { return *stale; });
  settleDatabase();
  const Ids mixed = rowsOf(m, 1);
  EXPECT_FALSE(std::any_of(mixed.begin(), mixed.end(), [](qint64 id) { return id > 200; }))
      << "workspace 2's rows under workspace 1";
  if (m.perWorkspace) {
    EXPECT_EQ(mixed, untouched(m)) << "the sync that began before wrote or deleted rows";
  }

  held = 0;
  const auto own = start(m, 1);
  waitFor([&] { return *own; });
  settleDatabase();
  EXPECT_EQ(rowsOf(m, 1), listingOf(1));
}

INSTANTIATE_TEST_SUITE_P(EveryMirror, WorkspaceMirrorsTest, ::testing::ValuesIn(kMirrors),
                         [](const ::testing::TestParamInfo<Mirror>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace halvoren
