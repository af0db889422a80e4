// A church's public groups: failures mapped by status, rate-limit kind and code; the pages the guest list
// reads and where it stops; the one card order; the query and its copies; the full-member test; the join
// request with its draft across sign-in, its submit state and the session step after it.
#include "app/features/groups/application/guests/group_card_order.h"
#include "app/features/groups/application/guests/group_join_draft.h"
#include "app/features/groups/application/guests/group_join_session_coordinator.h"
#include "app/features/groups/application/guests/group_join_submit_controller.h"
#include "app/features/groups/application/guests/guest_groups_providers.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/data/public_groups_repository.h"
#include "app/features/groups/domain/guest_groups_exception.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace guest_groups_test {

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

Json refusal(const char* code, const char* message = "server says", const char* kind = nullptr) {
  Json error{{"message", message}};
  if (code) error["code"] = code;
  if (kind) error["payload"] = {{"kind", kind}};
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

foundation::HttpResponse replyOf(int status, const Json& body, std::optional<QString> retryAfter = {}) {
  foundation::HttpResponse response;
  response.statusCode = status;
  response.data = foundation::ResponseData(body);
  if (retryAfter) response.headers.set(u"retry-after"_s, *retryAfter);
  return response;
}

foundation::HttpException failureOf(int status, const Json& body, std::optional<QString> retryAfter = {}) {
  return foundation::HttpException(foundation::HttpErrorKind::badResponse, nullptr,
                                   replyOf(status, body, std::move(retryAfter)));
}

TEST(GuestGroupsErrorMappingTest, StatusThenRateLimitKindThenCodeThenNotFound) {
  struct Case {
    const char* what;
    int status;
    const char* code;
    const char* kind;
    std::optional<QString> retryAfterHeader;
    GuestGroupsErrorReason reason;
    std::optional<foundation::Duration> retryAfter;
  };
  const std::optional<foundation::Duration> none;
  const Case cases[] = {
      {"repeated pair", 429, nullptr, "pair", u"30"_s, GuestGroupsErrorReason::rateLimitedPair, 30s},
      {"pair, wait 0", 429, nullptr, "pair", u"0"_s, GuestGroupsErrorReason::rateLimitedPair, none},
      {"pair, no number", 429, nullptr, "pair", u"soon"_s, GuestGroupsErrorReason::rateLimitedPair, none},
      {"caller", 429, nullptr, "caller", u"60"_s, GuestGroupsErrorReason::rateLimitedCaller, 60s},
      {"ip", 429, nullptr, "ip", std::nullopt, GuestGroupsErrorReason::rateLimitedIp, none},
      {"429 without a kind", 429, nullptr, nullptr, u"5"_s, GuestGroupsErrorReason::rateLimited, 5s},
      {"429 of another kind", 429, nullptr, "device", std::nullopt, GuestGroupsErrorReason::rateLimited,
       none},
      {"join limit as a 400", 400, "GROUP_JOIN_REQUEST.RATE_LIMIT", "pair", u"30"_s,
       GuestGroupsErrorReason::rateLimitedPair, 30s},
      {"join limit without a kind", 400, "GROUP_JOIN_REQUEST.RATE_LIMIT", nullptr, std::nullopt,
       GuestGroupsErrorReason::rateLimited, none},
      {"401 whatever its code", 401, "GROUP.NOT_FOUND", nullptr, u"30"_s,
       GuestGroupsErrorReason::unauthorized, none},
      {"not public", 403, "WORKSPACE.NOT_PUBLIC", nullptr, std::nullopt, GuestGroupsErrorReason::notPublic,
       none},
      {"no such church", 404, "WORKSPACE.NOT_FOUND", nullptr, std::nullopt, GuestGroupsErrorReason::notPublic,
       none},
      {"group gone", 404, "GROUP.NOT_FOUND", nullptr, std::nullopt, GuestGroupsErrorReason::groupNotFound,
       none},
      {"no leader", 409, "GROUP.NO_LEADER", nullptr, std::nullopt, GuestGroupsErrorReason::noLeader, none},
      {"self", 409, "GROUP.SELF_LEADER", nullptr, std::nullopt, GuestGroupsErrorReason::selfLeader, none},
      {"stale", 409, "CONSENT.STALE_VERSION", nullptr, u"30"_s, GuestGroupsErrorReason::staleVersion, none},
      {"incomplete", 400, "CONSENT.SET_INCOMPLETE", nullptr, std::nullopt,
       GuestGroupsErrorReason::setIncomplete, none},
      {"404 without a listed code", 404, "SOMETHING.ELSE", nullptr, std::nullopt,
       GuestGroupsErrorReason::notPublic, none},
      {"other 400", 400, "VALIDATION.FAILED", nullptr, std::nullopt, GuestGroupsErrorReason::unknown, none},
      {"500", 500, nullptr, nullptr, std::nullopt, GuestGroupsErrorReason::unknown, none},
  };
  for (const Case& c : cases) {
    const GuestGroupsException e = mapGuestGroupsHttpException(
        failureOf(c.status, refusal(c.code, "server says", c.kind), c.retryAfterHeader));
    EXPECT_EQ(e.reason(), c.reason) << c.what << ": " << e.toString().toStdString();
    EXPECT_EQ(e.retryAfter(), c.retryAfter) << c.what;
    EXPECT_EQ(e.message(), std::optional<QString>(u"server says"_s)) << c.what;
    ASSERT_TRUE(e.cause()) << c.what;
    EXPECT_EQ(e.cause()->response()->statusCode, std::optional<int>(c.status)) << c.what;
  }
}

TEST(GuestGroupsErrorMappingTest, InterceptorFailuresAreReadThroughTheFailureInside) {
  // The interceptor gave up on a 429 after its retry: the reply inside decides, its message is the fallback.
  const foundation::HttpException inner429 =
      failureOf(429, {{"success", false}, {"error", {{"payload", {{"kind", "pair"}}}}}}, u"30"_s);
  const foundation::HttpException limited(
      foundation::HttpErrorKind::badResponse, nullptr, std::nullopt,
      std::make_exception_ptr(RateLimitException(30s, u"Already sent"_s, inner429)));
  const GuestGroupsException pair = mapGuestGroupsHttpException(limited);
  EXPECT_EQ(pair.reason(), GuestGroupsErrorReason::rateLimitedPair);
  EXPECT_EQ(pair.retryAfter(), std::optional<foundation::Duration>(30s));
  EXPECT_EQ(pair.message(), std::optional<QString>(u"Already sent"_s));

  const foundation::HttpException inner403 = failureOf(403, refusal("WORKSPACE.NOT_PUBLIC"));
  const foundation::HttpException denied(
      foundation::HttpErrorKind::badResponse, nullptr, std::nullopt,
      std::make_exception_ptr(PermissionDeniedException(u"WORKSPACE.NOT_PUBLIC"_s, u"hidden"_s, inner403)));
  EXPECT_EQ(mapGuestGroupsHttpException(denied).reason(), GuestGroupsErrorReason::notPublic);

  // A module refusal is not unwrapped: the outer failure (a 403 with no listed code) is mapped.
  const foundation::HttpException moduleOff(
      foundation::HttpErrorKind::badResponse, nullptr, replyOf(403, refusal("GROUP.MODULE_DISABLED")),
      std::make_exception_ptr(ModuleDisabledException(u"GROUP.MODULE_DISABLED"_s, u"refused"_s)));
  EXPECT_EQ(mapGuestGroupsHttpException(moduleOff).reason(), GuestGroupsErrorReason::unknown);

  const foundation::HttpException offline(foundation::HttpErrorKind::connectionError, nullptr, std::nullopt,
                                          nullptr, u"no route to host"_s);
  const GuestGroupsException noReply = mapGuestGroupsHttpException(offline);
  EXPECT_EQ(noReply.reason(), GuestGroupsErrorReason::unknown);
  EXPECT_EQ(noReply.message(), std::nullopt) << "the transport's words never reach a screen";
  EXPECT_EQ(noReply.retryAfter(), std::nullopt);
  EXPECT_EQ(noReply.toString(), u"GuestGroupsException(GuestGroupsErrorReason.unknown, null)"_s);
}

TEST(GroupCardOrderTest, DistanceFirstThenFoldedNameThenId) {
  struct Case {
    const char* what;
    QList<api::GroupPublicCard> cards;
    QList<qint64> order;
  };
  const Case cases[] = {
      {"Ёж before Ежи: their keys are еж and ежи", {cardOf(1, "Ежи"), cardOf(2, "Ёж")}, {2, 1}},
      {"Latin before Cyrillic by code unit", {cardOf(1, "Альфа"), cardOf(2, "zeta")}, {2, 1}},
      {"names equal but for case or ё: by id",
       {cardOf(9, "Ёлка"), cardOf(3, "елка"), cardOf(5, "ЕЛКА")},
       {3, 5, 9}},
      {"a distance beats every name, nearest first",
       {cardOf(1, "Aaa"), cardOf(2, "Zzz", 7.5), cardOf(3, "Яя", 0.4), cardOf(4, "Ааа")},
       {3, 2, 1, 4}},
      {"the mixed list",
       {cardOf(1, "Ежи"), cardOf(2, "Ёж"), cardOf(3, "far", 7.5), cardOf(4, "near", 0.4), cardOf(6, "alpha"),
        cardOf(5, "Alpha"), cardOf(7, "ежик"), cardOf(8, "Beta")},
       {4, 3, 5, 6, 8, 2, 1, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(idsOf(sortGroupCards(c.cards)), c.order) << c.what;
  const QList<api::GroupPublicCard> sorted = sortGroupCards({cardOf(2, "Ёж")});
  EXPECT_EQ(sorted.first().name, u"Ёж"_s) << "the card keeps its name";
  EXPECT_EQ(groupCardNameKey(u"ЁЛКА"_s), u"елка"_s);
}

TEST(GuestGroupsQueryTest, CopiesKeepWhatIsNotGivenAndClearFlagsWin) {
  struct Case {
    const char* what;
    GuestGroupsQueryState from;
    GuestGroupsQueryState::Changes changes;
    GuestGroupsQueryState expected;
  };
  const GuestGroupsQueryState all{.latitude = 55.7,
                                  .longitude = 37.6,
                                  .districtId = 3,
                                  .metroStationId = 8,
                                  .locationOutcome = LocationOutcome::granted,
                                  .resolvingLocation = true};
  GuestGroupsQueryState noPosition = all;
  noPosition.latitude.reset();
  noPosition.longitude.reset();
  GuestGroupsQueryState noDistrict = all;
  noDistrict.districtId.reset();
  GuestGroupsQueryState otherMetro = all;
  otherMetro.metroStationId = 11;
  const Case cases[] = {
      {"nothing given", all, {}, all},
      {"clearLocation ignores given coordinates",
       all,
       {.clearLocation = true, .latitude = 1.0, .longitude = 2.0},
       noPosition},
      {"clearDistrict wins over a given district", all, {.clearDistrict = true, .districtId = 9}, noDistrict},
      {"a metro alone", all, {.metroStationId = 11}, otherMetro},
      {"all three filters at once",
       {},
       {.districtId = 3, .latitude = 55.7, .longitude = 37.6, .metroStationId = 8},
       {.latitude = 55.7, .longitude = 37.6, .districtId = 3, .metroStationId = 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.copyWith(c.changes), c.expected) << c.what;

  EXPECT_EQ(GuestGroupsQueryState{.latitude = 55.7}.radiusKm(), std::nullopt) << "a latitude alone";
  EXPECT_EQ(all.radiusKm(), std::optional<qint64>(50));
  EXPECT_FALSE(GuestGroupsQueryState{.latitude = 55.7}.isFiltered());
  EXPECT_TRUE(GuestGroupsQueryState{.metroStationId = 1}.isFiltered());
}

class GuestGroupsFixture : public ::testing::Test {
 protected:
  GuestGroupsFixture() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_ << QString::fromLatin1(r.method) + u' ' + r.url.path() +
                       (r.url.hasQuery() ? u"?"_s + r.url.query() : QString());
      bodies_ << (r.body ? Json::parse(r.body->toStdString()) : Json());
      if (!replies_.isEmpty()) return replies_.takeFirst();
      return FakeReply::json(404, refusal(nullptr));
    });
  }

  void open(std::vector<foundation::Override> more = {}) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    watch_ = foundation::Subscription();
    container_.reset();
    std::vector<foundation::Override> overrides{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_))};
    for (auto& o : more) overrides.push_back(std::move(o));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void watchList() {
    watch_ = container_->listen(
        guestGroupsProvider(kSlug), [](const auto&, const auto&) {}, true);
    settle();
  }
  void settle() {
    foundation::testing::driveUntil(clock_, [] { return false; });
  }
  foundation::AsyncValue<QList<api::GroupPublicCard>> list() {
    return container_->read(guestGroupsProvider(kSlug));
  }
  std::shared_ptr<GuestGroupsQuery> query() {
    return container_->read(guestGroupsQueryProvider(kSlug).notifier());
  }

  inline static const QString kSlug = u"grace"_s;
  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QList<FakeReply> replies_;
  QStringList requests_;
  QList<Json> bodies_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
};

TEST_F(GuestGroupsFixture, PagesSendTheFiltersInOrderOnlyWhenGivenAndAlwaysAHundred) {
  struct Case {
    const char* what;
    GuestGroupsQueryState::Changes changes;
    QString expected;
  };
  const QString path = u"GET /api/v1/public/workspaces/grace/groups?"_s;
  const Case cases[] = {
      {"a latitude alone: no lng, no radius", {.latitude = 55.5}, path + u"lat=55.5&limit=100"_s},
      {"everything",
       {.districtId = 3, .latitude = 55.5, .longitude = 37.25, .metroStationId = 8},
       path + u"lat=55.5&lng=37.25&radiusKm=50&districtId=3&metroStationId=8&limit=100"_s},
  };
  open();
  replies_ = {FakeReply::json(200, envelope(Json::array()))};
  watchList();
  EXPECT_EQ(requests_, QStringList{path + u"limit=100"_s}) << "no filter";
  for (const Case& c : cases) {
    requests_.clear();
    replies_ = {FakeReply::json(200, envelope(Json::array()))};
    query()->setState(GuestGroupsQueryState{}.copyWith(c.changes));
    settle();
    EXPECT_EQ(requests_, QStringList{c.expected}) << c.what;
  }
}

TEST_F(GuestGroupsFixture, ReadsAtMostFivePagesAndStopsWhenTheServerSaysSo) {
  struct Case {
    const char* what;
    QList<FakeReply> replies;
    int requests;
    QList<qint64> ids;
  };
  QList<FakeReply> endless;
  for (int i = 1; i <= 7; ++i) {
    const std::string next = "c" + std::to_string(i + 1);
    endless << FakeReply::json(200, envelope(Json::array({card(i, "g")}), next.c_str(), true));
  }
  const Case cases[] = {
      {"a server that always has more", endless, 5, {1, 2, 3, 4, 5}},
      {"more but no cursor",
       {FakeReply::json(200, envelope(Json::array({card(1, "a")}), "c2", true)),
        FakeReply::json(200, envelope(Json::array({card(2, "b")}), std::nullopt, true))},
       2,
       {1, 2}},
      {"a cursor but no more",
       {FakeReply::json(200, envelope(Json::array({card(1, "a")}), "c2", false))},
       1,
       {1}},
  };
  for (const Case& c : cases) {
    open();
    requests_.clear();
    replies_ = c.replies;
    watchList();
    EXPECT_EQ(requests_.size(), c.requests) << c.what;
    ASSERT_TRUE(list().hasValue()) << c.what;
    EXPECT_EQ(idsOf(*list().valueOrNull()), c.ids) << c.what;
  }
  open();
  requests_.clear();
  replies_ = endless;
  watchList();
  EXPECT_FALSE(requests_.first().contains(u"cursor"_s)) << "the first page carries no cursor";
  EXPECT_TRUE(requests_.at(1).contains(u"cursor=c2&limit=100"_s));
}

TEST_F(GuestGroupsFixture, AFailedPageFailsTheWholeListAndAQueryChangeReadsFromTheFirstPage) {
  open();
  replies_ = {FakeReply::json(200, envelope(Json::array({card(2, "Beta"), card(1, "Alpha")}), "c2", true)),
              FakeReply::json(200, envelope(Json::array({card(3, "Gamma", 1.5)}), "c3", true)),
              FakeReply::json(404, refusal("WORKSPACE.NOT_PUBLIC"))};
  watchList();
  ASSERT_TRUE(list().hasError());
  EXPECT_FALSE(list().hasValue()) << "the cards read before the failure are dropped";
  try {
    std::rethrow_exception(list().error());
  } catch (const GuestGroupsException& e) {
    EXPECT_EQ(e.reason(), GuestGroupsErrorReason::notPublic);
  }

  requests_.clear();
  replies_ = {FakeReply::json(
      200, envelope(Json::array({card(2, "Beta"), card(1, "Alpha"), card(3, "Gamma", 1.5)})))};
  query()->selectDistrict(4);
  settle();
  EXPECT_EQ(requests_, QStringList{u"GET /api/v1/public/workspaces/grace/groups?districtId=4&limit=100"_s});
  EXPECT_EQ(idsOf(*list().valueOrNull()), (QList<qint64>{3, 1, 2})) << "in card order";
}

TEST_F(GuestGroupsFixture, UsingMyLocationOnThisBuildEndsUnsupportedWithoutAPosition) {
  open();
  watchList();
  query()->setState({.latitude = 55.7, .longitude = 37.6, .districtId = 3});
  foundation::testing::runTask(clock_, query()->useMyLocation());
  EXPECT_EQ(query()->state(), (GuestGroupsQueryState{.districtId = 3,
                                                     .locationOutcome = LocationOutcome::unsupported,
                                                     .resolvingLocation = false}))
      << "an earlier position is dropped, the district stays";

  query()->setState({.latitude = 1.0,
                     .longitude = 2.0,
                     .locationOutcome = LocationOutcome::denied,
                     .resolvingLocation = true});
  query()->clearLocation();
  EXPECT_EQ(query()->state(),
            (GuestGroupsQueryState{.locationOutcome = LocationOutcome::denied, .resolvingLocation = false}))
      << "clearing keeps the outcome, so the hint stays";

  query()->selectMetro(5);
  query()->selectDistrict(std::nullopt);
  EXPECT_EQ(query()->state().metroStationId, std::optional<qint64>(5));
  EXPECT_EQ(query()->state().districtId, std::nullopt);
  EXPECT_EQ(query()->state().locationOutcome, std::optional(LocationOutcome::denied));
}

TEST_F(GuestGroupsFixture, AFullMemberIsOneOfThatChurchWithMoreThanAGuestStatus) {
  struct Case {
    const char* what;
    std::optional<QString> slug;
    std::optional<QString> status;
    bool full;
  };
  const Case cases[] = {
      {"no active workspace", std::nullopt, std::nullopt, false},
      {"another church", u"riverside"_s, u"MEMBER"_s, false},
      {"guest", u"grace"_s, u"GUEST"_s, false},
      {"external guest", u"grace"_s, u"EXTERNAL_GUEST"_s, false},
      {"member", u"grace"_s, u"MEMBER"_s, true},
      {"status absent", u"grace"_s, std::nullopt, true},
  };
  for (const Case& c : cases) {
    std::optional<api::WorkspaceListItemResponse> active;
    if (c.slug) {
      active.emplace();
      active->id = 7;
      active->slug = *c.slug;
      active->membershipStatus = c.status;
    }
    open({activeWorkspaceProvider.overrideWithValue(active)});
    EXPECT_EQ(container_->read(isFullMemberOfShowcaseProvider(kSlug)), c.full) << c.what;
  }
}

Json joinReply(qint64 chatId) {
  return {{"success", true},
          {"data",
           {{"chatId", chatId},
            {"membershipStatus", "CREATED"},
            {"message",
             {{"id", 900},
              {"chatId", chatId},
              {"type", "TEXT"},
              {"content", "Hello, may I join?"},
              {"sentAt", "2026-12-27T10:00:00Z"}}}}},
          {"error", nullptr},
          {"meta", {{"requestId", "r"}}}};
}

TEST_F(GuestGroupsFixture, AJoinRequestSendsEachConsentAndTheSubmitStateFollowsIt) {
  open();
  auto controller = container_->read(groupJoinSubmitControllerProvider.notifier());
  auto keep = container_->listen(
      groupJoinSubmitControllerProvider, [](const auto&, const auto&) {}, true);
  EXPECT_EQ(container_->read(groupJoinSubmitControllerProvider), GroupJoinSubmitState::data(std::nullopt));

  replies_ = {FakeReply::json(200, joinReply(55)).withResponseDelay(1s)};
  const QList<ConsentChoice> consents = {{.kind = u"pd"_s, .version = u"3"_s, .hash = u"h3"_s},
                                         {.kind = u"rules"_s, .version = u"1"_s, .hash = u"h1"_s}};
  auto task = controller->submit(consents, 12, u"Hello, may I join?"_s, kSlug);
  EXPECT_TRUE(container_->read(groupJoinSubmitControllerProvider).isLoading());
  const api::GroupJoinRequestResponse reply = foundation::testing::runTask(clock_, std::move(task));
  EXPECT_EQ(reply.chatId, 55);
  EXPECT_EQ(container_->read(groupJoinSubmitControllerProvider).valueOrNull()->value().chatId, 55);
  EXPECT_EQ(requests_, QStringList{u"POST /api/v1/public/workspaces/grace/groups/12/join-request"_s});
  EXPECT_EQ(bodies_.first(), Json::parse(R"({"message":"Hello, may I join?","consents":[
      {"kind":"pd","consentVersion":"3","consentHash":"h3"},{"kind":"rules","consentVersion":"1","consentHash":"h1"}]})"))
      << bodies_.first().dump();

  struct Case {
    const char* what;
    FakeReply reply;
    GuestGroupsErrorReason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"a success without a body", FakeReply::json(200, nullptr), GuestGroupsErrorReason::unknown,
       u"Empty response from requestGroupJoin"_s},
      {"the same pair again",
       FakeReply::json(429, refusal(nullptr, "already", "pair")).withHeader(u"retry-after"_s, u"30"_s),
       GuestGroupsErrorReason::rateLimitedPair, u"already"_s},
  };
  for (const Case& c : cases) {
    replies_ = {c.reply};
    try {
      foundation::testing::runTask(clock_, controller->submit({}, 12, u"Hello, may I join?"_s, kSlug));
      ADD_FAILURE() << c.what << ": succeeded";
    } catch (const GuestGroupsException& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.what;
      EXPECT_EQ(e.message(), c.message) << c.what;
    }
    EXPECT_TRUE(container_->read(groupJoinSubmitControllerProvider).hasError()) << c.what;
  }
}

TEST(GroupJoinDraftTest, OnlyTheSameGroupOfTheSameChurchTakesTheDraft) {
  const GroupJoinDraftData draft{
      .slug = u"grace"_s, .groupId = 5, .card = cardOf(5, "Wed"), .message = u"Hi"_s};
  struct Case {
    const char* what;
    QString slug;
    qint64 groupId;
    bool taken;
  };
  const Case cases[] = {
      {"another group", u"grace"_s, 6, false},
      {"the same id of another church", u"riverside"_s, 5, false},
      {"the same group", u"grace"_s, 5, true},
  };
  for (const Case& c : cases) {
    GroupJoinDraft notifier;
    notifier.setState(draft);
    const std::optional<GroupJoinDraftData> got = notifier.takeFor(c.slug, c.groupId);
    EXPECT_EQ(got.has_value(), c.taken) << c.what;
    EXPECT_EQ(notifier.state().has_value(), !c.taken) << c.what << ": a draft not taken stays in place";
    if (c.taken) {
      EXPECT_EQ(*got, draft);
      EXPECT_EQ(notifier.takeFor(c.slug, c.groupId), std::nullopt) << "taken once";
    }
  }
  GroupJoinDraft empty;
  EXPECT_EQ(empty.takeFor(u"grace"_s, 5), std::nullopt);
}

class GroupJoinSessionTest : public GuestGroupsFixture {
 protected:
  static QCoro::Task<MyWorkspaceMembership> countedMembership(foundation::Ref) {
    ++membershipReads;
    co_return MyWorkspaceMembership{};
  }
  void openSession(AuthState state, std::vector<foundation::Override> more = {}) {
    membershipReads = 0;
    refreshes_ = 0;
    more.push_back(initialAuthStateProvider.overrideWithValue(state));
    more.push_back(myWorkspaceMembershipProvider.overrideWith(countedMembership));
    more.push_back(
        createdChatListRefreshProvider.overrideWithValue(CreatedChatListRefresh([this] { ++refreshes_; })));
    open(std::move(more));
    membership_ = container_->listen(
        myWorkspaceMembershipProvider, [](const auto&, const auto&) {}, true);
    settle();
  }
  bool ensure() {
    const bool ready = foundation::testing::runTask(
        clock_, container_->read(groupJoinSessionCoordinatorProvider)->ensureMembershipSession());
    settle();
    return ready;
  }
  inline static int membershipReads = 0;
  int refreshes_ = 0;
  foundation::Subscription membership_;
};

TEST_F(GroupJoinSessionTest, ASignedInSessionReadsItsMembershipAgainAndRefreshesTheChats) {
  openSession(AuthState::authenticated(u"7"_s));
  EXPECT_EQ(membershipReads, 1);
  EXPECT_TRUE(ensure());
  EXPECT_EQ(membershipReads, 2) << "the membership the request may have made is read again";
  EXPECT_EQ(refreshes_, 1);
}

TEST_F(GroupJoinSessionTest, ASessionThatCannotBeResolvedAnswersNoAndTouchesNothing) {
  openSession(AuthState::authenticatedNoWorkspace(),
              {workspaceBootstrapServiceProvider.overrideWith(
                  [](foundation::Ref&) -> std::shared_ptr<WorkspaceBootstrapService> {
                    throw foundation::StateError(u"no bootstrap here"_s);
                  })});
  EXPECT_FALSE(ensure()) << "a failure on the way answers false";
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(membershipReads, 1);
}

}  // namespace guest_groups_test
}  // namespace halvoren
