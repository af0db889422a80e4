// ctest-label: realtime (the local database answers from its own thread)
// The ministries table against a scripted server: the team listing's tests (team_listing_test_support.h) over
// ministries; the row's payload and reading it back; and the requests and results of the other operations.
#include "app/features/ministries/data/ministries_repository.h"

#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/teams/data/team_listing_test_support.h"
#include "app/features/ministries/domain/ministries_exception.h"

#include "halvoren_api/model/ministries_models.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;

Json ministryJson(qint64 id, const QString& name, bool pinned = false) {
  return {{"id", id},
          {"workspaceId", 1},
          {"name", name.toStdString()},
          {"attendanceEnabled", true},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"leaderUserIds", Json::array({3})},
          {"responsibleUserIds", Json::array()},
          {"viewerRole", "LEADER"},
          {"isPinned", pinned},
          {"memberCount", 4}};
}

// Named, not braced temporaries inside a coroutine: GCC 12 mishandles those.
const QList<qint64> kAskedTwice{5, 7, 5};

QStringList keysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

struct MinistriesListing {
  using Repository = MinistriesRepository;
  using Record = Ministry;
  using Row = AppMinistriesCompanion;
  using Reply = api::MinistryResponse;
  using Exception = MinistriesException;
  using Reason = MinistriesErrorReason;
  static inline const QString request = u"GET /api/v1/ministries"_s;
  static inline const QString listingKey = u"ministries:listing:1"_s;
  static constexpr Reason unreadable = Reason::unknown;

  static std::shared_ptr<Repository> repository(foundation::ProviderContainer& c) {
    return c.read(ministriesRepositoryProvider);
  }
  static std::shared_ptr<MinistriesDao> dao(foundation::ProviderContainer& c) {
    return c.read(ministriesDaoProvider);
  }
  static Json json(qint64 id, const QString& name, bool pinned) { return ministryJson(id, name, pinned); }
  static TeamRefusalCase<Reason> refusal() {
    return {"a disabled module on page 1", 403, "MINISTRY.MODULE_DISABLED", Reason::moduleDisabled};
  }
  static void expectFirstPage(const QUrlQuery&) {}
  static constexpr const char* lastLeaderCode = "MINISTRY.LAST_LEADER";
  static std::vector<TeamOperationCase<Repository>> refusableOperations() {
    return {
        {"removeLeader", [](MinistriesRepository& r) { return r.removeLeader(7, 3); }},
        {"pinMinistry", [](MinistriesRepository& r) { return r.pinMinistry(7); }},
        {"getMinistry", [](MinistriesRepository& r) -> QCoro::Task<> { co_await r.getMinistry(7); }},
        {"listChats", [](MinistriesRepository& r) -> QCoro::Task<> { co_await r.listChats(7); }},
        {"setMinistryParent",
         [](MinistriesRepository& r) -> QCoro::Task<> { co_await r.setMinistryParent(7, 2); }},
    };
  }
  static QCoro::Task<> getRecord(Repository& r, qint64 id) { co_await r.getMinistry(id); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(MinistriesListing, TeamListingTest, ::testing::Types<MinistriesListing>);

class MinistriesRepositoryTest : public TeamListingTest<MinistriesListing> {
 protected:
  template <typename T>
  T call(const std::function<QCoro::Task<T>(MinistriesRepository&)>& op) {
    return run([&]() -> QCoro::Task<T> { co_return co_await op(*repository); });
  }
};

TEST_F(MinistriesRepositoryTest, TheRowPayloadKeepsItsKeysInOrderOmitsAbsentOnesAndReadsBack) {
  struct Case {
    const char* what;
    Json reply;
    QStringList keys;
  };
  Json full = ministryJson(4, u"Worship"_s, true);
  full["description"] = "Sunday team";
  full["parentId"] = 2;
  full["archivedAt"] = "2025-02-01T08:30:00+03:00";
  full["leaders"] = Json::array({{{"userId", 3}, {"firstName", "Anna"}}});
  full["responsibles"] = Json::array({{{"userId", 8}, {"username", "bo"}}});
  full["listedInDirectory"] = true;
  full["somethingNew"] = "dropped";
  const Case cases[] = {
      {"the required keys only",
       ministryJson(4, u"Worship"_s),
       {u"id"_s, u"workspaceId"_s, u"name"_s, u"attendanceEnabled"_s, u"isCrossChurch"_s, u"createdAt"_s,
        u"leaderUserIds"_s, u"responsibleUserIds"_s, u"viewerRole"_s, u"isPinned"_s, u"memberCount"_s}},
      {"every key, an unknown one dropped",
       full,
       {u"id"_s, u"workspaceId"_s, u"name"_s, u"description"_s, u"parentId"_s, u"attendanceEnabled"_s,
        u"isCrossChurch"_s, u"createdAt"_s, u"archivedAt"_s, u"leaderUserIds"_s, u"responsibleUserIds"_s,
        u"leaders"_s, u"responsibles"_s, u"viewerRole"_s, u"listedInDirectory"_s, u"isPinned"_s,
        u"memberCount"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const api::MinistryResponse reply = api::MinistryResponse::fromJson(c.reply);
    const AppMinistriesCompanion row = MinistriesRepository::rowOf(u"1"_s, reply, 1234);
    ASSERT_TRUE(row.payload.isPresent());
    const Json payload = foundation::parseJson(row.payload.value()->toUtf8());
    EXPECT_EQ(keysOf(payload), c.keys);
    // Read back by the reply's own reader, the ministry is the one the server sent.
    EXPECT_EQ(api::MinistryResponse::fromJson(payload), reply);
    auto dao = container->read(ministriesDaoProvider);
    const QList<AppMinistriesCompanion> single{row};
    run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, single, dao->ticket()); });
    const QList<Ministry> back = cached();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0], Ministry::fromResponse(reply));
  }
  // Times are written in UTC as the reply reader parsed them.
  const AppMinistriesCompanion fullRow =
      MinistriesRepository::rowOf(u"1"_s, api::MinistryResponse::fromJson(full), 1);
  EXPECT_EQ(foundation::parseJson(fullRow.payload.value()->toUtf8())["archivedAt"],
            "2025-02-01T05:30:00.000Z");
}

TEST_F(MinistriesRepositoryTest, WatchOrdersPinnedFirstThenByNameAndGetCachedPicksOneRow) {
  auto dao = container->read(ministriesDaoProvider);
  const QList<AppMinistriesCompanion> rows = {
      MinistriesRepository::rowOf(u"1"_s, api::MinistryResponse::fromJson(ministryJson(1, u"Charlie"_s)), 1),
      MinistriesRepository::rowOf(u"1"_s, api::MinistryResponse::fromJson(ministryJson(2, u"bravo"_s, true)),
                                  1),
      MinistriesRepository::rowOf(u"1"_s, api::MinistryResponse::fromJson(ministryJson(3, u"alpha"_s)), 1),
  };
  run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, rows, dao->ticket()); });
  QList<qint64> ids;
  for (const Ministry& m : cached()) ids.append(m.id);
  EXPECT_EQ(ids, (QList<qint64>{2, 3, 1}));

  const auto one = run(
      [&]() -> QCoro::Task<std::optional<Ministry>> { co_return co_await repository->getCached(u"1"_s, 3); });
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->name, u"alpha"_s);
  EXPECT_FALSE(run([&]() -> QCoro::Task<std::optional<Ministry>> {
                 co_return co_await repository->getCached(u"9"_s, 3);
               }).has_value());
  EXPECT_TRUE(transport->requests().isEmpty());
}

// Beside the stream (AnUnreadableRowFailsTheStream), the read of one cached row fails too.
TEST_F(MinistriesRepositoryTest, AnUnreadableRowFailsTheCachedRead) {
  auto dao = container->read(ministriesDaoProvider);
  const QList<AppMinistriesCompanion> rows = {
      MinistriesRepository::rowOf(u"1"_s, api::MinistryResponse::fromJson(ministryJson(1, u"Good"_s)), 1),
      AppMinistriesCompanion::insert(u"1"_s, 2, u"Broken"_s, u"{\"id\": 2}"_s),
  };
  run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, rows, dao->ticket()); });
  EXPECT_ANY_THROW(run([&]() -> QCoro::Task<std::optional<Ministry>> {
    co_return co_await repository->getCached(u"1"_s, 2);
  }));
}

TEST_F(MinistriesRepositoryTest, EachOperationSendsItsRequest) {
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(MinistriesRepository&)> call;
    QString request;
    std::optional<Json> body;
  };
  const Case cases[] = {
      {"addMembers sends each id once, first occurrence first",
       [](MinistriesRepository& r) -> QCoro::Task<> { co_await r.addMembers(7, kAskedTwice); },
       u"POST /api/v1/ministries/7/members"_s, Json{{"userIds", Json::array({5, 7})}}},
      {"removeMember", [](MinistriesRepository& r) { return r.removeMember(7, 3); },
       u"DELETE /api/v1/ministries/7/members/3"_s, std::nullopt},
      {"addLeader", [](MinistriesRepository& r) { return r.addLeader(7, 3); },
       u"POST /api/v1/ministries/7/leaders"_s, Json{{"userId", 3}}},
      {"removeLeader", [](MinistriesRepository& r) { return r.removeLeader(7, 3); },
       u"DELETE /api/v1/ministries/7/leaders/3"_s, std::nullopt},
      {"assignResponsible", [](MinistriesRepository& r) { return r.assignResponsible(7, 3); },
       u"POST /api/v1/ministries/7/responsibles"_s, Json{{"userId", 3}}},
      {"removeResponsible", [](MinistriesRepository& r) { return r.removeResponsible(7, 3); },
       u"DELETE /api/v1/ministries/7/responsibles/3"_s, std::nullopt},
      {"pin", [](MinistriesRepository& r) { return r.pinMinistry(7); }, u"POST /api/v1/ministries/7/pin"_s,
       std::nullopt},
      {"unpin", [](MinistriesRepository& r) { return r.unpinMinistry(7); },
       u"DELETE /api/v1/ministries/7/pin"_s, std::nullopt},
      {"archive", [](MinistriesRepository& r) { return r.archiveMinistry(7); },
       u"DELETE /api/v1/ministries/7"_s, std::nullopt},
      {"unbindChat", [](MinistriesRepository& r) { return r.unbindChat(7, 11); },
       u"DELETE /api/v1/ministries/7/chats/11"_s, std::nullopt},
      {"deleteChat", [](MinistriesRepository& r) { return r.deleteChat(7, 11); },
       u"POST /api/v1/ministries/7/chats/11/delete"_s, std::nullopt},
  };
  unexpected = envelopeReply({{"addedUserIds", Json::array({5})},
                              {"userId", 3},
                              {"addedAt", "2025-01-01T00:00:00Z"},
                              {"assignedAt", "2025-01-01T00:00:00Z"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = static_cast<int>(transport->requests().size());
    run([&]() -> QCoro::Task<> { co_await c.call(*repository); });
    ASSERT_EQ(transport->requests().size(), before + 1);
    EXPECT_EQ(requestPaths().last(), c.request);
    if (c.body) {
      EXPECT_EQ(requestBody(before), *c.body);
    }
  }
}

TEST_F(MinistriesRepositoryTest, ChatRequestsAnswerTheirLink) {
  unexpected = envelopeReply({{"id", 11},
                              {"ministryId", 7},
                              {"title", "Team"},
                              {"isDefault", false},
                              {"createdAt", "2025-01-01T10:00:00Z"}});
  const MinistryChatLink made = call<MinistryChatLink>([](MinistriesRepository& r) {
    return r.createChat(7, std::nullopt, {3, 4}, u"Team"_s);
  });
  EXPECT_EQ(made.id, 11);
  EXPECT_TRUE(made.isPending());
  EXPECT_EQ(requestPaths().last(), u"POST /api/v1/ministries/7/chats"_s);
  EXPECT_EQ(requestBody(0), (Json{{"title", "Team"}, {"participantUserIds", Json::array({3, 4})}}));
  call<MinistryChatLink>([](MinistriesRepository& r) { return r.bindChat(7, 55); });
  EXPECT_EQ(requestPaths().last(), u"POST /api/v1/ministries/7/chats/bind"_s);
  EXPECT_EQ(requestBody(1), (Json{{"chatId", 55}}));
}

// Beside the roster read (AReplyWithoutABodyIsNoRefusalAndARosterWithoutOneIsEmpty), an add adds nobody.
TEST_F(MinistriesRepositoryTest, AnAddWithoutABodyAddsNobody) {
  unexpected = FakeReply::bytes(200, QByteArray());
  EXPECT_TRUE(call<QList<qint64>>([](MinistriesRepository& r) { return r.addMembers(7, {5}); }).isEmpty());
}

}  // namespace
}  // namespace halvoren
