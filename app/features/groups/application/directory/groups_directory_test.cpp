// The groups directory: failures mapped by code then status, the page query, the catalogue a
// guest reads, and the controller's pages (one row per group, a failed next page kept for a retry).
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/data/groups_directory_repository.h"
#include "app/features/groups/domain/groups_directory_exception.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

Json envelope(const Json& data, std::optional<const char*> cursor = std::nullopt, bool hasMore = false) {
  Json page{{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  Json pagination{{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = *cursor;
  page["pagination"] = pagination;
  return page;
}

Json refusal(const char* code, const char* message = "refused") {
  Json error{{"message", message}};
  if (code) error["code"] = code;
  return {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}};
}

Json card(qint64 id, const char* name, std::optional<double> distanceKm = std::nullopt) {
  Json c{{"id", id}, {"name", name}, {"leaderFirstNames", Json::array({"Anna"})}};
  if (distanceKm) c["distanceKm"] = *distanceKm;
  return c;
}

api::GroupPublicCard cardOf(qint64 id, const char* name, std::optional<double> distanceKm = std::nullopt) {
  return api::GroupPublicCard::fromJson(card(id, name, distanceKm));
}

QList<qint64> idsOf(const QList<api::GroupPublicCard>& cards) {
  QList<qint64> ids;
  for (const auto& c : cards) ids << c.id;
  return ids;
}

foundation::HttpResponse replyOf(int status, const Json& body) {
  foundation::HttpResponse response;
  response.statusCode = status;
  response.data = foundation::ResponseData(body);
  return response;
}

TEST(GroupsDirectoryErrorMappingTest, CodesDecideBeforeTheStatusAndWrappedRefusalsAreReadInside) {
  struct Case {
    const char* what;
    int status;
    const char* code;
    GroupsDirectoryErrorReason reason;
  };
  const Case cases[] = {
      {"no workspace", 403, "USER.NO_WORKSPACE", GroupsDirectoryErrorReason::noWorkspace},
      {"module off", 403, "GROUP.MODULE_DISABLED", GroupsDirectoryErrorReason::moduleDisabled},
      {"not listed", 403, "GROUP.NOT_IN_DIRECTORY", GroupsDirectoryErrorReason::notInDirectory},
      {"gone", 400, "GROUP.NOT_FOUND", GroupsDirectoryErrorReason::notInDirectory},
      {"no leader", 409, "GROUP.NO_LEADER", GroupsDirectoryErrorReason::noLeader},
      {"self", 409, "GROUP.SELF_LEADER", GroupsDirectoryErrorReason::selfLeader},
      {"400 other code", 400, "VALIDATION.FAILED", GroupsDirectoryErrorReason::messageTooShort},
      {"404 without code", 404, nullptr, GroupsDirectoryErrorReason::notInDirectory},
      {"403 other code", 403, "GROUP.NOT_ADMIN", GroupsDirectoryErrorReason::unknown},
      {"500", 500, "INTERNAL", GroupsDirectoryErrorReason::unknown},
  };
  for (const Case& c : cases) {
    const foundation::HttpException plain(foundation::HttpErrorKind::badResponse, nullptr,
                                          replyOf(c.status, refusal(c.code, "server says")));
    const GroupsDirectoryException e = mapGroupsDirectoryHttpException(plain);
    EXPECT_EQ(e.reason(), c.reason) << c.what;
    EXPECT_EQ(e.message(), std::optional<QString>(u"server says"_s)) << c.what;
  }

  // The interceptors carry a 403 in their own exception: the refusal inside decides, its message is the
  // fallback of a reply without one.
  const foundation::HttpException inner(
      foundation::HttpErrorKind::badResponse, nullptr,
      replyOf(403, {{"success", false}, {"error", {{"code", "GROUP.NOT_ADMIN"}}}}));
  const foundation::HttpException permission(
      foundation::HttpErrorKind::badResponse, nullptr, std::nullopt,
      std::make_exception_ptr(PermissionDeniedException(u"GROUP.NOT_ADMIN"_s, u"Only admins"_s, inner)));
  const GroupsDirectoryException denied = mapGroupsDirectoryHttpException(permission);
  EXPECT_EQ(denied.reason(), GroupsDirectoryErrorReason::unknown);
  EXPECT_EQ(denied.message(), std::optional<QString>(u"Only admins"_s));

  const foundation::HttpException moduleOff(
      foundation::HttpErrorKind::badResponse, nullptr, replyOf(403, refusal("GROUP.MODULE_DISABLED")),
      std::make_exception_ptr(ModuleDisabledException(u"GROUP.MODULE_DISABLED"_s, u"refused"_s)));
  EXPECT_EQ(mapGroupsDirectoryHttpException(moduleOff).reason(), GroupsDirectoryErrorReason::moduleDisabled);

  const foundation::HttpException offline(foundation::HttpErrorKind::connectionError, nullptr, std::nullopt,
                                          nullptr, u"no route to host"_s);
  const GroupsDirectoryException noReply = mapGroupsDirectoryHttpException(offline);
  EXPECT_EQ(noReply.reason(), GroupsDirectoryErrorReason::unknown);
  EXPECT_EQ(noReply.message(), std::nullopt) << "the transport's words never reach a screen";
  EXPECT_EQ(noReply.toString(), u"GroupsDirectoryException(GroupsDirectoryErrorReason.unknown, null)"_s);
}

TEST(GroupsDirectoryQueryTest, ClearFlagsWinAndTheRadiusNeedsBothCoordinates) {
  GroupsDirectoryQueryState s;
  EXPECT_EQ(s.radiusKm(), std::nullopt);
  s = s.copyWith({.latitude = 55.7});
  EXPECT_EQ(s.radiusKm(), std::nullopt) << "a latitude alone is no position";
  s = s.copyWith({.districtId = 3, .locationOutcome = LocationOutcome::granted, .longitude = 37.6});
  EXPECT_EQ(s.radiusKm(), std::optional<qint64>(50));
  s = s.copyWith({.clearDistrict = true, .clearLocation = true, .districtId = 9, .latitude = 1.0});
  EXPECT_EQ(s.districtId, std::nullopt);
  EXPECT_EQ(s.latitude, std::nullopt);
  EXPECT_EQ(s.longitude, std::nullopt);
  EXPECT_EQ(s.locationOutcome, std::optional(LocationOutcome::granted)) << "an outcome once set stays";

  GroupsDirectoryQuery query;
  int notified = 0;
  auto sub = query.addListener([&](const auto&, const auto&) { ++notified; }, false);
  query.selectDistrict(4);
  query.selectMetro(11);
  query.selectDistrict(4);
  EXPECT_EQ(notified, 3) << "choosing the same district again still reloads";
  query.selectDistrict(std::nullopt);
  EXPECT_EQ(query.state().districtId, std::nullopt);
  EXPECT_EQ(query.state().metroStationId, std::optional<qint64>(11));
}

class GroupsDirectoryFixture : public ::testing::Test {
 protected:
  GroupsDirectoryFixture() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_ << r.url.path() + (r.url.hasQuery() ? u"?"_s + r.url.query() : QString());
      if (!replies_.isEmpty()) return replies_.takeFirst();
      return FakeReply::json(404, refusal(nullptr));
    });
  }

  void open(std::optional<QString> membershipStatus, bool slugKnown = true) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    MyWorkspaceMembership membership;
    membership.membershipStatus = membershipStatus;
    std::vector<foundation::Override> overrides{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        myWorkspaceMembershipProvider.overrideWithValue(membership),
    };
    if (slugKnown)
      overrides.push_back(currentWorkspaceSlugProvider.overrideWithValue(u"grace-church"_s));
    else
      overrides.push_back(currentWorkspaceSlugProvider.overrideWith(noSlug));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    watch_ = container_->listen(
        groupsDirectoryControllerProvider, [](const auto&, const auto&) {}, true);
    settle();
  }
  static QCoro::Task<QString> noSlug(foundation::Ref) {
    throw foundation::StateError(u"No active workspace"_s);
    co_return QString();
  }
  void settle() {
    foundation::testing::driveUntil(clock_, [] { return false; });
  }
  foundation::AsyncValue<GroupsDirectoryData> value() {
    return container_->read(groupsDirectoryControllerProvider);
  }
  QList<qint64> ids() {
    const foundation::AsyncValue<GroupsDirectoryData> current = value();
    const GroupsDirectoryData* data = current.valueOrNull();
    return data ? idsOf(data->cards) : QList<qint64>{};
  }
  void loadMore() {
    foundation::testing::runTask(clock_,
                                 container_->read(groupsDirectoryControllerProvider.notifier())->loadMore());
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QList<FakeReply> replies_;
  QStringList requests_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
};

TEST_F(GroupsDirectoryFixture, PagesSendOnlyTheFiltersGivenAndAlwaysAHundred) {
  open(u"MEMBER"_s);
  auto repository = container_->read(groupsDirectoryRepositoryProvider);
  struct Case {
    GroupsDirectoryQueryState query;
    std::optional<QString> cursor;
    QString expected;
  };
  const Case cases[] = {
      {{}, std::nullopt, u"/api/v1/groups/directory?limit=100"_s},
      {{.latitude = 55.5}, std::nullopt, u"/api/v1/groups/directory?lat=55.5&limit=100"_s},
      {{.latitude = 55.5, .longitude = 37.25, .districtId = 3, .metroStationId = 8},
       u"c2"_s,
       u"/api/v1/groups/directory?lat=55.5&lng=37.25&radiusKm=50&districtId=3&metroStationId=8&cursor=c2&limit=100"_s},
  };
  for (const Case& c : cases) {
    requests_.clear();
    replies_ << FakeReply::json(200, envelope(Json::array()));
    foundation::testing::runTask(
        clock_, fetchGroupsCatalogPage(repository, c.query, MemberGroupsCatalog{}, c.cursor));
    EXPECT_EQ(requests_, QStringList{c.expected});
  }
  requests_.clear();
  replies_ << FakeReply::json(200, envelope(Json::array()));
  foundation::testing::runTask(
      clock_, fetchGroupsCatalogPage(repository, {.districtId = 2}, ShowcaseGroupsCatalog{u"grace-church"_s},
                                     std::nullopt));
  EXPECT_EQ(requests_,
            QStringList{u"/api/v1/public/workspaces/grace-church/groups?districtId=2&limit=100"_s});

  replies_ << FakeReply::json(200, nullptr);
  try {
    foundation::testing::runTask(clock_, repository->fetchCard(5));
    ADD_FAILURE() << "a card reply without its card succeeded";
  } catch (const GroupsDirectoryException& e) {
    EXPECT_EQ(e.reason(), GroupsDirectoryErrorReason::unknown);
    EXPECT_EQ(e.message(), std::optional<QString>(u"Empty response from getGroupDirectoryCard"_s));
  }
}

TEST_F(GroupsDirectoryFixture, LoadingMoreKeepsOneRowPerGroupInDisplayOrder) {
  replies_ << FakeReply::json(
                  200,
                  envelope(Json::array({card(3, "Gamma"), card(1, "Alpha"), card(3, "Gamma")}), "p2", true))
           << FakeReply::json(200,
                              envelope(Json::array({card(2, "Beta"), card(3, "Gamma (moved)")}), "p3", true));
  open(u"MEMBER"_s);
  EXPECT_EQ(ids(), (QList<qint64>{1, 3})) << "a first page that repeats a card shows it once";
  loadMore();
  EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(value().valueOrNull()->cards.last().name, u"Gamma (moved)"_s) << "the later card wins";
  EXPECT_EQ(value().valueOrNull()->nextCursor, std::optional<QString>(u"p3"_s));
  EXPECT_TRUE(requests_.last().contains(u"cursor=p2"_s));
}

TEST_F(GroupsDirectoryFixture, AFailedNextPageKeepsTheDataAndAsksForTheSamePageAgain) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(1, "Alpha")}), "p2", true))
           << FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s)
           << FakeReply::json(200, envelope(Json::array({card(2, "Beta")}), std::nullopt, false));
  open(u"MEMBER"_s);
  loadMore();
  const foundation::AsyncValue<GroupsDirectoryData> after = value();
  const GroupsDirectoryData* kept = after.valueOrNull();
  ASSERT_TRUE(kept);
  EXPECT_FALSE(value().hasError()) << "no message for a failed next page";
  EXPECT_EQ(*kept,
            (GroupsDirectoryData{.cards = {cardOf(1, "Alpha")}, .nextCursor = u"p2"_s, .hasMore = true}));
  loadMore();
  EXPECT_TRUE(requests_.last().contains(u"cursor=p2"_s));
  EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
  EXPECT_FALSE(value().valueOrNull()->hasMore);
}

TEST_F(GroupsDirectoryFixture, LoadMoreDoesNothingWithoutMoreOrWhileAnotherRuns) {
  struct Case {
    const char* what;
    Json firstPage;
  };
  const Case cases[] = {
      {"no more pages", envelope(Json::array({card(1, "A")}), "p2", false)},
      {"no cursor", envelope(Json::array({card(1, "A")}), std::nullopt, true)},
  };
  for (const Case& c : cases) {
    replies_ = {FakeReply::json(200, c.firstPage)};
    requests_.clear();
    open(u"MEMBER"_s);
    loadMore();
    EXPECT_EQ(requests_.size(), 1) << c.what;
  }

  // Before the first page has arrived.
  replies_ = {FakeReply::json(200, envelope(Json::array({card(1, "A")}), "p2", true)).withResponseDelay(5s)};
  requests_.clear();
  open(u"MEMBER"_s);
  // open() settles, so the delayed first page has arrived; script the race explicitly instead.
  replies_ = {FakeReply::json(200, envelope(Json::array({card(2, "B")}), "p3", true)).withResponseDelay(5s),
              FakeReply::json(200, envelope(Json::array({card(3, "C")}), "p4", true))};
  auto controller = container_->read(groupsDirectoryControllerProvider.notifier());
  auto first = controller->loadMore();
  EXPECT_TRUE(value().valueOrNull()->isLoadingMore);
  foundation::testing::runTask(clock_, controller->loadMore());
  foundation::testing::runTask(clock_, std::move(first));
  EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
  EXPECT_EQ(requests_.size(), 2) << "the second call during the first asked for nothing";
}

TEST_F(GroupsDirectoryFixture, AGuestReadsTheChurchsPublicGroupsAndAHiddenShowcaseIsReportedAsSuch) {
  replies_ << FakeReply::json(403, refusal("WORKSPACE.NOT_PUBLIC"));
  open(u"GUEST"_s);
  EXPECT_TRUE(requests_.first().startsWith(u"/api/v1/public/workspaces/grace-church/groups"_s));
  ASSERT_TRUE(value().hasError());
  try {
    std::rethrow_exception(value().error());
  } catch (const GroupsDirectoryException& e) {
    EXPECT_EQ(e.reason(), GroupsDirectoryErrorReason::showcaseUnavailable);
  }

  struct Case {
    const char* what;
    std::optional<QString> status;
    bool slugKnown;
    bool showcase;
  };
  const Case cases[] = {
      {"member", u"MEMBER"_s, true, false},
      {"external guest", u"EXTERNAL_GUEST"_s, true, true},
      {"no status", std::nullopt, true, false},
      {"guest without a slug", u"GUEST"_s, false, false},
  };
  for (const Case& c : cases) {
    replies_ = {FakeReply::json(200, envelope(Json::array()))};
    open(c.status, c.slugKnown);
    const GroupsCatalogSource source =
        foundation::testing::runTask(clock_, groupsCatalogSourceProvider.futureIn(*container_));
    EXPECT_EQ(isShowcaseCatalog(source), c.showcase) << c.what;
  }
}

TEST_F(GroupsDirectoryFixture, ChangingTheQueryReadsTheFirstPageAgain) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(1, "A")}), "p2", true))
           << FakeReply::json(200, envelope(Json::array({card(2, "B")})));
  open(u"MEMBER"_s);
  container_->read(groupsDirectoryQueryProvider.notifier())->selectDistrict(7);
  settle();
  EXPECT_EQ(ids(), (QList<qint64>{2}));
  EXPECT_EQ(requests_.last(), u"/api/v1/groups/directory?districtId=7&limit=100"_s);
}

}  // namespace
}  // namespace halvoren
