// The groups directory: the team directory's tests (team_directory_test_support.h) over groups, the page
// query and the filters each page sends, the catalogue a guest reads, and a changed query reading the first
// page again.
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/data/groups_directory_repository.h"
#include "app/features/groups/domain/groups_directory_exception.h"

#include "app/core/teams/data/team_directory_test_support.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/home/domain/workspace_membership.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

QCoro::Task<QString> noSlug(foundation::Ref) {
  throw foundation::StateError(u"No active workspace"_s);
  co_return QString();
}

// A member's or a guest's view of the church, with or without the church's public slug.
std::vector<foundation::Override> membershipOverrides(std::optional<QString> membershipStatus,
                                                      bool slugKnown = true) {
  MyWorkspaceMembership membership;
  membership.membershipStatus = membershipStatus;
  std::vector<foundation::Override> overrides{myWorkspaceMembershipProvider.overrideWithValue(membership)};
  if (slugKnown)
    overrides.push_back(currentWorkspaceSlugProvider.overrideWithValue(u"grace-church"_s));
  else
    overrides.push_back(currentWorkspaceSlugProvider.overrideWith(noSlug));
  return overrides;
}

Json card(qint64 id, const char* name, std::optional<double> distanceKm = std::nullopt) {
  Json c{{"id", id}, {"name", name}, {"leaderFirstNames", Json::array({"Anna"})}};
  if (distanceKm) c["distanceKm"] = *distanceKm;
  return c;
}

struct GroupsDirectory {
  using Card = api::GroupPublicCard;
  using Exception = GroupsDirectoryException;
  using Reason = GroupsDirectoryErrorReason;
  static constexpr const char* codePrefix = "GROUP";
  static constexpr const char16_t* unknownText =
      u"GroupsDirectoryException(GroupsDirectoryErrorReason.unknown, null)";

  static const auto& controller() { return groupsDirectoryControllerProvider; }
  static std::vector<foundation::Override> overrides() { return membershipOverrides(u"MEMBER"_s); }
  static Json card(qint64 id, const char* name) { return halvoren::card(id, name); }
  static Exception map(const foundation::HttpException& e) { return mapGroupsDirectoryHttpException(e); }
  static std::vector<TeamRefusalCase<Reason>> mappingCases() {
    return {
        {"no workspace", 403, "USER.NO_WORKSPACE", Reason::noWorkspace},
        {"module off", 403, "GROUP.MODULE_DISABLED", Reason::moduleDisabled},
        {"not listed", 403, "GROUP.NOT_IN_DIRECTORY", Reason::notInDirectory},
        {"gone", 400, "GROUP.NOT_FOUND", Reason::notInDirectory},
        {"no leader", 409, "GROUP.NO_LEADER", Reason::noLeader},
        {"self", 409, "GROUP.SELF_LEADER", Reason::selfLeader},
        {"400 other code", 400, "VALIDATION.FAILED", Reason::messageTooShort},
        {"404 without code", 404, nullptr, Reason::notInDirectory},
        {"403 other code", 403, "GROUP.NOT_ADMIN", Reason::unknown},
        {"500", 500, "INTERNAL", Reason::unknown},
    };
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(GroupsDirectory, TeamDirectoryTest, ::testing::Types<GroupsDirectory>);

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

class GroupsDirectoryFixture : public TeamDirectoryTest<GroupsDirectory> {
 protected:
  // The directory as a person of `membershipStatus` sees it, its first page arrived.
  void openAs(std::optional<QString> membershipStatus, bool slugKnown = true) {
    open(membershipOverrides(membershipStatus, slugKnown));
    watchDirectory();
  }
};

TEST_F(GroupsDirectoryFixture, PagesSendOnlyTheFiltersGivenAndAlwaysAHundred) {
  openAs(u"MEMBER"_s);
  auto repository = container_->read(groupsDirectoryRepositoryProvider);
  struct Case {
    GroupsDirectoryQueryState query;
    std::optional<QString> cursor;
    QString expected;
  };
  const Case cases[] = {
      {{}, std::nullopt, u"GET /api/v1/groups/directory?limit=100"_s},
      {{.latitude = 55.5}, std::nullopt, u"GET /api/v1/groups/directory?lat=55.5&limit=100"_s},
      {{.latitude = 55.5, .longitude = 37.25, .districtId = 3, .metroStationId = 8},
       u"c2"_s,
       u"GET /api/v1/groups/directory?lat=55.5&lng=37.25&radiusKm=50&districtId=3&metroStationId=8&cursor=c2&limit=100"_s},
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
            QStringList{u"GET /api/v1/public/workspaces/grace-church/groups?districtId=2&limit=100"_s});

  replies_ << FakeReply::json(200, nullptr);
  try {
    foundation::testing::runTask(clock_, repository->fetchCard(5));
    ADD_FAILURE() << "a card reply without its card succeeded";
  } catch (const GroupsDirectoryException& e) {
    EXPECT_EQ(e.reason(), GroupsDirectoryErrorReason::unknown);
    EXPECT_EQ(e.message(), std::optional<QString>(u"Empty response from getGroupDirectoryCard"_s));
  }
}

TEST_F(GroupsDirectoryFixture, AGuestReadsTheChurchsPublicGroupsAndAHiddenShowcaseIsReportedAsSuch) {
  replies_ << FakeReply::json(403, refusal("WORKSPACE.NOT_PUBLIC"));
  openAs(u"GUEST"_s);
  EXPECT_TRUE(requests_.first().startsWith(u"GET /api/v1/public/workspaces/grace-church/groups"_s));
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
    openAs(c.status, c.slugKnown);
    const GroupsCatalogSource source =
        foundation::testing::runTask(clock_, groupsCatalogSourceProvider.futureIn(*container_));
    EXPECT_EQ(isShowcaseCatalog(source), c.showcase) << c.what;
  }
}

TEST_F(GroupsDirectoryFixture, ChangingTheQueryReadsTheFirstPageAgain) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(1, "A")}), "p2", true))
           << FakeReply::json(200, envelope(Json::array({card(2, "B")})));
  openAs(u"MEMBER"_s);
  container_->read(groupsDirectoryQueryProvider.notifier())->selectDistrict(7);
  settle();
  EXPECT_EQ(ids(), (QList<qint64>{2}));
  EXPECT_EQ(requests_.last(), u"GET /api/v1/groups/directory?districtId=7&limit=100"_s);
}

}  // namespace
}  // namespace halvoren
