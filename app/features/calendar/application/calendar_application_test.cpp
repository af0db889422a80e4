// The calendar's providers and controllers against a scripted server: nothing is asked while signed out and
// signing out empties every view; the month asks for its six weeks; the upcoming list searches 90-day windows
// and lists an occurrence once; a per-calendar setting shows at once, rolls back when refused and makes the
// open months fetch again; and who may manage calendars.
#include "app/features/calendar/application/calendar_invalidation.h"
#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/upcoming_occurrences_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/time/time_testing.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::AsyncValue;
using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

FakeReply okReply(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply calendarsReply(const Json& items) {
  return FakeReply::json(
      200, {{"success", true},
            {"data", items},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination", {{"page", 0}, {"size", 100}, {"totalElements", 3}, {"totalPages", 1}}}});
}

FakeReply refusedReply() {
  return FakeReply::json(403, {{"success", false},
                               {"data", nullptr},
                               {"error", {{"code", "CALENDAR.FORBIDDEN"}, {"message", "No"}}},
                               {"meta", {{"requestId", "r"}}}});
}

Json calendarJson(qint64 id, bool enabled, bool archived = false) {
  return {{"id", id},
          {"owner", {{"type", "GROUP"}, {"id", 1}}},
          {"name", "C" + std::to_string(id)},
          {"color", "#34C759"},
          {"eventCreatePolicy", {{"mode", "MEMBERS"}}},
          {"settings",
           {{"calendarId", id},
            {"enabled", enabled},
            {"colorOverride", "#5856D6"},
            {"notificationsEnabled", true}}},
          {"isArchived", archived},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

Json occurrenceJson(const char* id, const char* start) {
  return {{"occurrenceId", id},       {"calendarId", 1}, {"eventId", 1},       {"title", "T"},
          {"occurrenceStart", start}, {"allDay", false}, {"isOverride", false}};
}

class CalendarApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest& r) { return respond(r); });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(sharedClock),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)),
        myWorkspacePermissionsProvider.overrideWithValue(QSet<QString>{u"calendar:calendar:manage"_s}),
    });
  }
  void TearDown() override { container.reset(); }

  // "GET /api/v1/calendar/events" and the like: the next scripted reply for it, else an empty success.
  FakeReply respond(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    if (onRequest) onRequest(r);
    if (!script.value(key).isEmpty())
      return script[key].size() > 1 ? script[key].takeFirst() : script[key].first();
    if (key == u"GET /api/v1/calendars"_s) return calendarsReply(Json::array());
    return okReply(Json::array());
  }
  QList<foundation::TransportRequest> requestsTo(const QString& path) const {
    QList<foundation::TransportRequest> out;
    for (const auto& r : transport->requests()) {
      if (r.url.path() == path) out.append(r);
    }
    return out;
  }
  void settle() { clock->advance(std::chrono::milliseconds(0)); }
  // The provider's value once it has settled (kept alive while it loads).
  template <typename P>
  auto valueOf(const P& provider) {
    foundation::Subscription hold = keep(provider);
    foundation::testing::driveUntil(*clock, [&] { return !container->read(provider).isLoading(); });
    return container->read(provider).requireValue();
  }
  template <typename P>
  foundation::Subscription keep(const P& provider) {
    return container->listen(provider, [](const auto&, const auto&) {});
  }
  void signOut() {
    container->read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock =
      std::make_shared<foundation::FakeClock>(DateTime::utc(2025, 6, 10, 9));
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  QHash<QString, QList<FakeReply>> script;
  std::function<void(const foundation::TransportRequest&)> onRequest;
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(CalendarApplicationTest, SignedOutEveryViewIsEmptyWithoutARequestAndSigningOutEmptiesOpenViews) {
  const DateTime june = DateTime::local(2025, 6, 1);
  script[u"GET /api/v1/calendar/events"_s] = {
      okReply(Json::array({occurrenceJson("a", "2025-06-02T07:00:00Z")}))};
  script[u"GET /api/v1/calendars"_s] = {calendarsReply(Json::array({calendarJson(1, true)}))};
  auto month = keep(monthOccurrencesProvider(june));
  auto calendars = keep(calendarsControllerProvider);
  auto upcoming = keep(upcomingOccurrencesControllerProvider(june));
  EXPECT_EQ(valueOf(monthOccurrencesProvider(june)).size(), 1);
  EXPECT_EQ(valueOf(calendarsControllerProvider).size(), 1);
  EXPECT_EQ(valueOf(upcomingOccurrencesControllerProvider(june)).items.size(), 1);

  signOut();
  const qsizetype asked = transport->requests().size();
  EXPECT_TRUE(valueOf(monthOccurrencesProvider(june)).isEmpty());
  EXPECT_TRUE(valueOf(upcomingPreviewProvider(june)).isEmpty());
  EXPECT_TRUE(valueOf(calendarsControllerProvider).isEmpty());
  EXPECT_EQ(valueOf(upcomingOccurrencesControllerProvider(june)), UpcomingOccurrences{});
  EXPECT_TRUE(valueOf(workspaceAudiencesProvider).isEmpty());
  EXPECT_TRUE(container->read(enabledCalendarIdsProvider).isEmpty());
  EXPECT_EQ(transport->requests().size(), asked) << "nothing is asked while signed out";
}

TEST_F(CalendarApplicationTest, TheMonthAsksForItsSixWeeksWithTheShowAllChoice) {
  foundation::ScopedTimeZone berlin("Europe/Berlin");
  auto month = keep(monthOccurrencesProvider(DateTime::local(2025, 3, 14)));
  valueOf(monthOccurrencesProvider(DateTime::local(2025, 3, 14)));
  QUrlQuery query(requestsTo(u"/api/v1/calendar/events"_s).last().url);
  EXPECT_EQ(query.queryItemValue(u"from"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"2025-02-23 23:00:00.000Z"_s);
  EXPECT_EQ(query.queryItemValue(u"to"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"2025-04-06 21:59:59.000Z"_s)
      << "six whole local weeks: summer time has begun by the end";
  EXPECT_EQ(query.queryItemValue(u"scope"_s), u"all"_s);

  container->read(calendarShowAllControllerProvider.notifier())->set(false);
  settle();
  valueOf(monthOccurrencesProvider(DateTime::local(2025, 3, 14)));
  query = QUrlQuery(requestsTo(u"/api/v1/calendar/events"_s).last().url);
  EXPECT_EQ(query.queryItemValue(u"scope"_s), u"personal"_s) << "changing the choice fetches the month again";
}

TEST_F(CalendarApplicationTest, TheUpcomingListSearchesNinetyDayWindowsUntilOneHoldsAnything) {
  struct Case {
    const char* name;
    QList<Json> windows;
    QStringList ids;
    int scannedDays;
    int requests;
  };
  const Case cases[] = {
      {"the second window has two",
       {Json::array(), Json::array({occurrenceJson("a", "2025-09-10T07:00:00Z"),
                                    occurrenceJson("b", "2025-09-11T07:00:00Z")})},
       {u"a"_s, u"b"_s},
       180,
       2},
      {"four empty windows", {Json::array(), Json::array(), Json::array(), Json::array()}, {}, 360, 4},
      {"the first window has one",
       {Json::array({occurrenceJson("a", "2025-06-11T07:00:00Z")})},
       {u"a"_s},
       90,
       1},
  };
  int key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    for (const Json& window : c.windows) script[u"GET /api/v1/calendar/events"_s].append(okReply(window));
    script[u"GET /api/v1/calendar/events"_s].append(
        okReply(Json::array({occurrenceJson("late", "2026-09-01T07:00:00Z")})));
    const DateTime from = DateTime::local(2025, 6, 1 + key++);
    const qsizetype before = requestsTo(u"/api/v1/calendar/events"_s).size();
    auto hold = keep(upcomingOccurrencesControllerProvider(from));
    const UpcomingOccurrences value = valueOf(upcomingOccurrencesControllerProvider(from));
    QStringList ids;
    for (const CalendarOccurrence& o : value.items) ids.append(o.occurrenceId);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(value.scannedDays, c.scannedDays);
    EXPECT_TRUE(value.hasMore);
    EXPECT_EQ(requestsTo(u"/api/v1/calendar/events"_s).size() - before, c.requests);
  }
}

TEST_F(CalendarApplicationTest, AFurtherLoadListsAnOccurrenceOnceAndKeepsItsItemsWhenItFails) {
  const DateTime from = DateTime::local(2025, 6, 1);
  script[u"GET /api/v1/calendar/events"_s] = {
      okReply(Json::array({occurrenceJson("a", "2025-06-02T07:00:00Z")})),
      okReply(Json::array({occurrenceJson("a", "2025-06-02T07:00:00Z")})), refusedReply(),
      // Still on its way while a second load is asked for.
      okReply(Json::array(
                  {occurrenceJson("a", "2025-06-02T07:00:00Z"), occurrenceJson("c", "2026-01-02T07:00:00Z")}))
          .withResponseDelay(std::chrono::seconds(1))};
  auto hold = keep(upcomingOccurrencesControllerProvider(from));
  valueOf(upcomingOccurrencesControllerProvider(from));
  auto controller = container->read(upcomingOccurrencesControllerProvider(from).notifier());
  ASSERT_EQ(requestsTo(u"/api/v1/calendar/events"_s).size(), 1);

  runAsync(*clock, [&]() -> QCoro::Task<> { co_await controller->loadMore(); });
  UpcomingOccurrences value = *controller->state().valueOrNull();
  EXPECT_EQ(value.items.size(), 1) << "the same occurrenceId is not listed twice";
  EXPECT_EQ(value.scannedDays, 180) << "a window that held only seen occurrences still ends the search";

  runAsync(*clock, [&]() -> QCoro::Task<> { co_await controller->loadMore(); });
  value = *controller->state().valueOrNull();
  EXPECT_TRUE(value.loadMoreFailed);
  EXPECT_FALSE(value.isLoadingMore);
  EXPECT_EQ(value.items.size(), 1);
  EXPECT_EQ(value.scannedDays, 180);

  const qsizetype before = transport->requests().size();
  QCoro::Task<> first = controller->loadMore();
  EXPECT_TRUE(controller->state().valueOrNull()->isLoadingMore);
  EXPECT_FALSE(controller->state().valueOrNull()->loadMoreFailed) << "a new load clears the failure";
  runAsync(*clock, [&]() -> QCoro::Task<> { co_await controller->loadMore(); });
  foundation::testing::runTask(*clock, std::move(first));
  EXPECT_EQ(transport->requests().size() - before, 1) << "a load asked for during a load does nothing";
  value = *controller->state().valueOrNull();
  EXPECT_EQ(value.items.size(), 2);
  EXPECT_EQ(value.items.last().occurrenceId, u"c"_s);
  EXPECT_EQ(value.scannedDays, 270);
}

TEST_F(CalendarApplicationTest, ASettingShowsAtOnceRollsBackWhenRefusedAndFetchesTheMonthAgain) {
  script[u"GET /api/v1/calendars"_s] = {
      calendarsReply(Json::array({calendarJson(1, true), calendarJson(2, false)}))};
  auto calendars = keep(calendarsControllerProvider);
  auto ids = keep(enabledCalendarIdsProvider);
  const DateTime june = DateTime::local(2025, 6, 1);
  auto month = keep(monthOccurrencesProvider(june));
  valueOf(monthOccurrencesProvider(june));
  const QList<Calendar> before = valueOf(calendarsControllerProvider);
  EXPECT_EQ(container->read(enabledCalendarIdsProvider), QSet<qint64>{1});
  auto controller = container->read(calendarsControllerProvider.notifier());

  std::optional<bool> shownWhileAsking;
  onRequest = [&](const foundation::TransportRequest& r) {
    if (r.method == "PATCH")
      shownWhileAsking = container->read(calendarsControllerProvider).valueOrNull()->at(0).enabled;
  };
  script[u"PATCH /api/v1/calendars/1/settings"_s] = {refusedReply()};
  const qsizetype monthAsks = requestsTo(u"/api/v1/calendar/events"_s).size();
  EXPECT_FALSE(
      runAsync(*clock, [&]() -> QCoro::Task<bool> { co_return co_await controller->setEnabled(1, false); }));
  EXPECT_EQ(shownWhileAsking, false) << "shown hidden while the server is asked";
  EXPECT_EQ(*controller->state().valueOrNull(), before) << "put back after the refusal";
  valueOf(monthOccurrencesProvider(june));
  EXPECT_GT(requestsTo(u"/api/v1/calendar/events"_s).size(), monthAsks) << "the open month fetched again";

  script[u"PATCH /api/v1/calendars/1/settings"_s] = {
      okReply({{"calendarId", 1}, {"enabled", true}, {"notificationsEnabled", true}})};
  EXPECT_TRUE(runAsync(*clock, [&]() -> QCoro::Task<bool> {
    co_return co_await controller->setColorOverride(1, std::nullopt);
  }));
  const Calendar cleared = controller->state().valueOrNull()->at(0);
  EXPECT_EQ(cleared.colorOverride, std::nullopt);
  EXPECT_EQ(cleared.color().rgba(), 0xFF34C759) << "its own colour at once";
  EXPECT_EQ(foundation::parseJson(*requestsTo(u"/api/v1/calendars/1/settings"_s).last().body),
            (Json{{"colorOverride", ""}}));

  EXPECT_TRUE(runAsync(
      *clock, [&]() -> QCoro::Task<bool> { co_return co_await controller->setNotifications(1, false); }));
  EXPECT_FALSE(controller->state().valueOrNull()->at(0).notificationsEnabled);
}

TEST_F(CalendarApplicationTest, EnablingAllSkipsArchivedCalendarsAndReloadsAfterARefusal) {
  script[u"GET /api/v1/calendars"_s] = {calendarsReply(
      Json::array({calendarJson(1, true), calendarJson(2, false), calendarJson(3, false, true)}))};
  auto calendars = keep(calendarsControllerProvider);
  valueOf(calendarsControllerProvider);
  auto controller = container->read(calendarsControllerProvider.notifier());

  script[u"PATCH /api/v1/calendars/2/settings"_s] = {refusedReply()};
  script[u"GET /api/v1/calendars"_s] = {calendarsReply(
      Json::array({calendarJson(1, true), calendarJson(2, false), calendarJson(3, false, true)}))};
  const qsizetype lists = requestsTo(u"/api/v1/calendars"_s).size();
  EXPECT_FALSE(
      runAsync(*clock, [&]() -> QCoro::Task<bool> { co_return co_await controller->setAllEnabled(true); }));
  EXPECT_TRUE(requestsTo(u"/api/v1/calendars/3/settings"_s).isEmpty()) << "archived calendars never change";
  EXPECT_TRUE(requestsTo(u"/api/v1/calendars/1/settings"_s).isEmpty()) << "already enabled";
  EXPECT_EQ(requestsTo(u"/api/v1/calendars"_s).size(), lists + 1) << "the server's truth after a refusal";
  EXPECT_FALSE(controller->state().valueOrNull()->at(1).enabled);

  script[u"GET /api/v1/calendars"_s] = {calendarsReply(
      Json::array({calendarJson(1, true), calendarJson(2, true), calendarJson(3, false, true)}))};
  runAsync(*clock, [&]() -> QCoro::Task<> { co_await controller->refresh(); });
  const qsizetype patches = transport->requests().size();
  EXPECT_TRUE(
      runAsync(*clock, [&]() -> QCoro::Task<bool> { co_return co_await controller->setAllEnabled(true); }));
  EXPECT_EQ(transport->requests().size(), patches) << "nothing to change, nothing sent";
  EXPECT_EQ(container->read(enabledCalendarIdsProvider), (QSet<qint64>{1, 2})) << "archived ones never count";
}

TEST_F(CalendarApplicationTest, ASetterWithoutAListAnswersFalseWithoutARequest) {
  script[u"GET /api/v1/calendars"_s] = {refusedReply()};
  auto calendars = keep(calendarsControllerProvider);
  foundation::testing::driveUntil(*clock,
                                  [&] { return !container->read(calendarsControllerProvider).isLoading(); });
  ASSERT_TRUE(container->read(calendarsControllerProvider).hasError());
  auto controller = container->read(calendarsControllerProvider.notifier());
  const qsizetype before = transport->requests().size();
  EXPECT_FALSE(
      runAsync(*clock, [&]() -> QCoro::Task<bool> { co_return co_await controller->setEnabled(1, false); }));
  EXPECT_EQ(transport->requests().size(), before);
}

TEST_F(CalendarApplicationTest, AnEventChangeFetchesTheCalendarsAndEveryOpenWindowAgain) {
  const DateTime june = DateTime::local(2025, 6, 1);
  auto calendars = keep(calendarsControllerProvider);
  auto month = keep(monthOccurrencesProvider(june));
  auto preview = keep(upcomingPreviewProvider(june));
  valueOf(calendarsControllerProvider);
  valueOf(monthOccurrencesProvider(june));
  valueOf(upcomingPreviewProvider(june));
  const qsizetype before = transport->requests().size();
  invalidateCalendarsAfterEventChange(*container);
  valueOf(calendarsControllerProvider);
  valueOf(monthOccurrencesProvider(june));
  valueOf(upcomingPreviewProvider(june));
  EXPECT_EQ(transport->requests().size() - before, 3);
}

TEST_F(CalendarApplicationTest, CalendarsAreManagedOnlyWithTheManagePermission) {
  auto hold = keep(canManageCalendarsProvider);
  foundation::testing::driveUntil(*clock, [&] { return container->read(canManageCalendarsProvider); });
  EXPECT_TRUE(container->read(canManageCalendarsProvider));
}

}  // namespace
}  // namespace halvoren
