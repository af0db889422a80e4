// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/membership/application/members_list_controller.h"

#include "app/core/offline/list_sync_status.h"
#include "app/core/session/session_test_support.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

api::WorkspaceMemberResponse member(qint64 id, const QString& first, std::optional<QString> last,
                                    const QString& status, std::optional<QString> title = std::nullopt,
                                    std::optional<QString> username = std::nullopt) {
  api::WorkspaceMemberResponse m;
  m.userId = id;
  m.firstName = first;
  m.lastName = std::move(last);
  m.status = status;
  m.displayTitle = std::move(title);
  m.username = std::move(username);
  m.role.id = 13;
  m.role.name = u"Member"_s;
  m.joinedAt = foundation::DateTime::fromMillisecondsSinceEpoch(0, true);
  return m;
}

QList<qint64> idsOf(const WorkspaceMembers& members) {
  QList<qint64> ids;
  for (const auto& m : members) ids.append(m.userId);
  return ids;
}

TEST(FilterMembersTest, NarrowsByTabAndFoldedQueryKeepingTheOrder) {
  const WorkspaceMembers members{
      member(1, u"Anna"_s, u"Petrova"_s, u"MEMBER"_s, u"Youth ministry leader"_s, u"anna_p"_s),
      member(2, u"Алёна"_s, u"Фёдорова"_s, u"GUEST"_s),
      member(3, u"Boris"_s, std::nullopt, u"ATTENDEE"_s),
      member(4, u"Елена"_s, u"Смирнова"_s, u"ORG_ADMIN"_s, u"Пастор"_s),
      member(5, u"Zed"_s, std::nullopt, u"SOMETHING_NEW"_s),
      member(6, u"Ivan"_s, u"Ivanov"_s, u"EXTERNAL_GUEST"_s),
  };
  const struct {
    const char* what;
    MembershipFilter filter;
    QString query;
    QList<qint64> ids;
  } cases[] = {
      {"all, no query", MembershipFilter::all, u""_s, {1, 2, 3, 4, 5, 6}},
      {"blanks filter nothing", MembershipFilter::all, u"   "_s, {1, 2, 3, 4, 5, 6}},
      {"members tab", MembershipFilter::members, u""_s, {1, 3, 4}},
      {"guests tab", MembershipFilter::guests, u""_s, {2, 6}},
      {"latin, any case, trimmed", MembershipFilter::all, u"  PETR "_s, {1}},
      {"username", MembershipFilter::all, u"anna_p"_s, {1}},
      {"part of a display title", MembershipFilter::all, u"ministry lea"_s, {1}},
      {"first and last name with one blank", MembershipFilter::all, u"anna petrova"_s, {1}},
      {"cyrillic", MembershipFilter::all, u"смирн"_s, {4}},
      {"ё in the name read as е", MembershipFilter::all, u"алена"_s, {2}},
      {"ё in the query read as е", MembershipFilter::all, u"ЕЛЁНА"_s, {4}},
      {"е matches both", MembershipFilter::all, u"ена"_s, {2, 4}},
      {"query and tab together", MembershipFilter::members, u"ов"_s, {4}},
      {"query and guests", MembershipFilter::guests, u"iv"_s, {6}},
      {"attendee is a member, not a guest", MembershipFilter::guests, u"boris"_s, {}},
      {"an unknown status is in all only", MembershipFilter::members, u"zed"_s, {}},
      {"nothing found", MembershipFilter::all, u"qqq"_s, {}},
  };
  const MemberSearchList prepared(members);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(idsOf(filterMembers(prepared, c.filter, c.query)), c.ids);
    EXPECT_EQ(idsOf(filterMembers(members, c.filter, c.query)), c.ids);
  }
}

Json memberJson(qint64 id, const char* first, const char* status) {
  return {{"userId", id},
          {"firstName", first},
          {"status", status},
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

// A signed-in session against a scripted server of members; a search answers with one extra member.
class MembersListControllerTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      const QUrlQuery q(r.url);
      if (key == u"GET /api/v1/workspace/members"_s) {
        if (q.hasQueryItem(u"search"_s)) {
          searches << q.queryItemValue(u"search"_s, QUrl::FullyDecoded);
          return page(Json::array({memberJson(90, "Searched", "GUEST")}));
        }
        ++syncPages;
        if (unreachable) return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"refused"_s);
        if (failSync) return errorReply(500, "INTERNAL");
        return page(serverMembers);
      }
      if (key.startsWith(u"PATCH /api/v1/workspace/members/"_s)) {
        patches << key;
        return patchReply;
      }
      if (key == u"GET /api/v1/workspace/roles"_s) {
        return testing::envelopeReply(Json::array({memberJson(1, "x", "MEMBER")["role"]}));
      }
      return FakeReply::json(404, {{"success", false}});
    });
  }
  void TearDown() override {
    keep.clear();
    container.reset();
    settleDatabase();
  }
  static FakeReply page(Json items) {
    return FakeReply::json(
        200,
        {{"success", true},
         {"data", items},
         {"error", nullptr},
         {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", items.size()}, {"totalPages", 1}}},
         {"meta", {{"requestId", "r"}}}});
  }
  void start(AuthState session) {
    container = makeContainer({initialAuthStateProvider.overrideWithValue(std::move(session))});
    keep.push_back(container->listen(membersListControllerProvider, [](const auto&...) {}));
  }
  foundation::AsyncValue<MembersListState> value() { return container->read(membersListControllerProvider); }
  std::shared_ptr<MembersListController> controller() {
    return container->read(membersListControllerProvider.notifier());
  }
  QList<qint64> shown() {
    const auto v = value();
    return v.hasValue() ? idsOf(v.valueOrNull()->members) : QList<qint64>{-1};
  }
  // Waits for the mirror to bring the list the server holds.
  void waitForShown(const QList<qint64>& ids) {
    const bool ok = foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return shown() == ids;
        },
        10s);
    EXPECT_TRUE(ok) << "shown " << shown().size() << " members";
  }
  // Waits for the pass that brought the list to end: a pass asked for while one runs is dropped.
  void waitForSyncEnded() {
    const bool ok = foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return syncPages > 0 &&
                 container->read(listSyncStatusProvider(u"members"_s)).phase == SyncPhase::idle;
        },
        10s);
    EXPECT_TRUE(ok) << "the first pass did not end";
  }

  Json serverMembers = Json::array(
      {memberJson(3, "Clara", "MEMBER"), memberJson(1, "anna", "GUEST"), memberJson(2, "Boris", "ATTENDEE")});
  bool failSync = false;
  bool unreachable = false;
  int syncPages = 0;
  QStringList searches;
  QStringList patches;
  FakeReply patchReply = testing::envelopeReply(memberJson(3, "Clara", "MEMBER"));
  std::vector<foundation::Subscription> keep;
};

TEST_F(MembersListControllerTest, SignedOutOrWithoutAWorkspaceTheListIsEmptyAndNothingIsAsked) {
  for (AuthState session : {AuthState::unauthenticated(), AuthState::authenticatedNoWorkspace()}) {
    start(session);
    foundation::testing::settleUi();
    clock.advance(1s);
    ASSERT_TRUE(value().hasValue());
    EXPECT_EQ(*value().valueOrNull(), MembersListState{});
    controller()->search(u"ann"_s);
    clock.advance(1s);
    EXPECT_TRUE(transport->requests().isEmpty());
    keep.clear();
    container.reset();
  }
}

TEST_F(MembersListControllerTest, ShowsTheMirrorSortedAndFiltersAtOnceWithoutRequests) {
  start(AuthState::authenticated(u"12"_s));
  ASSERT_TRUE(value().hasValue()) << "the cached members answer before the network";
  waitForShown({1, 2, 3});
  controller()->setFilter(MembershipFilter::guests);
  EXPECT_EQ(shown(), QList<qint64>{1});
  controller()->setFilter(MembershipFilter::members);
  EXPECT_EQ(shown(), (QList<qint64>{2, 3}));
  controller()->search(u"   "_s);
  EXPECT_EQ(shown(), (QList<qint64>{2, 3})) << "blanks filter nothing";
  EXPECT_EQ(value().valueOrNull()->query, u"   "_s) << "the query is kept as given";
  clock.advance(1s);
  foundation::testing::settleUi();
  EXPECT_TRUE(searches.isEmpty()) << "neither a tab nor blanks reach the server";
}

TEST_F(MembersListControllerTest, OnlyTheLastQueryTypedWithinTheDelayIsSearchedOnTheServer) {
  start(AuthState::authenticated(u"12"_s));
  waitForShown({1, 2, 3});
  controller()->search(u"b"_s);
  clock.advance(200ms);
  controller()->search(u"bo"_s);
  clock.advance(200ms);
  controller()->search(u"bor"_s);
  EXPECT_EQ(shown(), QList<qint64>{2}) << "the local filter answers at once";
  clock.advance(349ms);
  EXPECT_TRUE(searches.isEmpty());
  clock.advance(1ms);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return !searches.isEmpty(); }, 5s));
  EXPECT_EQ(searches, QStringList{u"bor"_s});

  // Clearing the query cancels the search it had scheduled.
  controller()->search(u"sea"_s);
  clock.advance(100ms);
  controller()->search(u""_s);
  clock.advance(1s);
  foundation::testing::settleUi();
  EXPECT_EQ(searches, QStringList{u"bor"_s});
  // The whole mirror again, which the member the server found for "bor" joins when its write lands.
  waitForShown({1, 2, 3, 90});
}

TEST_F(MembersListControllerTest, TheServersMatchesJoinTheMirror) {
  start(AuthState::authenticated(u"12"_s));
  waitForShown({1, 2, 3});
  controller()->search(u"sear"_s);
  clock.advance(350ms);
  waitForShown({90});
}

TEST_F(MembersListControllerTest, AFailedSyncIsAnErrorOnlyWhileNothingIsCached) {
  failSync = true;
  start(AuthState::authenticated(u"12"_s));
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock.advance(0ms);
        return value().hasError();
      },
      10s));
  EXPECT_FALSE(value().hasValue());

  // A later pass that brings members brings the data back.
  failSync = false;
  foundation::testing::runAsync([c = controller()] { return c->refresh(); });
  waitForShown({1, 2, 3});

  // With members cached a failing pass leaves the list as it was.
  failSync = true;
  const int pages = syncPages;
  foundation::testing::runAsync([c = controller()] { return c->refresh(); });
  // A pass of the loop's own may have been running: then the refresh only asked for another one.
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock.advance(0ms);
        return syncPages > pages;
      },
      5s));
  foundation::testing::settleUi();
  EXPECT_FALSE(value().hasError());
  EXPECT_EQ(shown(), (QList<qint64>{1, 2, 3}));
}

TEST_F(MembersListControllerTest, WithoutNetworkAndNothingCachedTheListIsEmptyDataWhileTheStatusSaysOffline) {
  unreachable = true;
  start(AuthState::authenticated(u"12"_s));
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock.advance(0ms);
        return container->read(listSyncStatusProvider(u"members"_s)).phase == SyncPhase::offline;
      },
      10s));
  EXPECT_FALSE(value().hasError());
  ASSERT_TRUE(value().hasValue());
  EXPECT_TRUE(value().valueOrNull()->members.isEmpty());
  // The loop keeps trying; once the server answers, the members come.
  unreachable = false;
  clock.advance(2s);
  waitForShown({1, 2, 3});
}

TEST_F(MembersListControllerTest, MutationsAnswerTheRefusalByServerCodeAndKeepTheQueryOnSuccess) {
  start(AuthState::authenticated(u"12"_s));
  waitForShown({1, 2, 3});
  waitForSyncEnded();
  auto mutations = container->read(membershipMutationsProvider);
  const struct {
    const char* what;
    FakeReply reply;
    std::optional<MembershipErrorReason> reason;
    std::optional<QString> message;
  } cases[] = {
      {"owner", errorReply(409, "WORKSPACE.OWNER_STATUS_IMMUTABLE", "owner"),
       MembershipErrorReason::ownerImmutable, u"owner"_s},
      {"invalid status", errorReply(400, "WORKSPACE.INVALID_MEMBERSHIP_STATUS"),
       MembershipErrorReason::invalidStatus, std::nullopt},
      {"the code wins over 401", errorReply(401, "WORKSPACE.PERMISSION_DENIED"),
       MembershipErrorReason::permissionDenied, std::nullopt},
      {"401", errorReply(401, nullptr, "expired"), MembershipErrorReason::unauthorized, u"expired"_s},
      {"other", errorReply(500, "INTERNAL"), MembershipErrorReason::unknown, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    patchReply = c.reply;
    const auto role =
        foundation::testing::runAsync([mutations]() { return mutations->changeRole(2, 5, std::nullopt); });
    ASSERT_TRUE(role);
    EXPECT_EQ(role->reason(), *c.reason);
    if (c.message) {
      EXPECT_EQ(role->serverMessage(), c.message);
    }
    const auto accept = foundation::testing::runAsync([mutations]() {
      return mutations->acceptMembership(2, foundation::DateTime::fromMillisecondsSinceEpoch(0, true));
    });
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->reason(), *c.reason);
  }
  EXPECT_EQ(patches.size(), 10);

  controller()->setFilter(MembershipFilter::members);
  controller()->search(u"cla"_s);
  const int pages = syncPages;
  patchReply = testing::envelopeReply(memberJson(3, "Clara", "MEMBER"));
  const auto ok =
      foundation::testing::runAsync([mutations]() { return mutations->changeRole(3, 5, std::nullopt); });
  EXPECT_FALSE(ok) << (ok ? ok->toString().toStdString() : std::string());
  // The rebuilt list shows the cached members under the same query and tab at once, then syncs again.
  ASSERT_TRUE(value().hasValue());
  EXPECT_EQ(value().valueOrNull()->query, u"cla"_s);
  EXPECT_EQ(value().valueOrNull()->filter, MembershipFilter::members);
  EXPECT_EQ(shown(), QList<qint64>{3});
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock.advance(0ms);
        return syncPages > pages;
      },
      5s));
}

TEST_F(MembersListControllerTest, TheRolesComeFromTheServer) {
  start(AuthState::authenticated(u"12"_s));
  keep.push_back(container->listen(workspaceRolesProvider, [](const auto&...) {}));
  auto* c = container.get();
  const auto roles = foundation::testing::runAsync([c]() { return c->future(workspaceRolesProvider); });
  ASSERT_EQ(roles.size(), 1);
  EXPECT_EQ(roles[0].name, u"Member"_s);
}

}  // namespace
}  // namespace halvoren
