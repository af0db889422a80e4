// The events providers and controllers against a scripted server: nothing is asked while signed out, two
// watchers of one event share a fetch, the schedule clock moves at local minute boundaries and on resume,
// and a sign-up or a cancellation refreshes both schedules whatever the server answers, keeping the refusal.
#include "app/features/events/application/events_providers.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/application/session_registration_controller.h"
#include "app/features/events/application/session_registration_texts.h"
#include "app/features/events/domain/events_testing.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace events_testing;

class ResumedFlag : public foundation::StateNotifier<bool> {
 public:
  ResumedFlag() : StateNotifier(true) {}
  void set(bool resumed) { setState(resumed); }
};
inline const auto testEventsResumedProvider =
    foundation::NotifierProvider<ResumedFlag>::keepAlive(u"testEventsResumedProvider"_s);

FakeReply okReply(Json data) { return FakeReply::json(200, envelope(std::move(data))); }

FakeReply refusedReply(int status, const char* code, const char* message) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", message}}},
                                  {"meta", {{"requestId", "r"}}}});
}

class EventsApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { makeContainer(AuthState::authenticated(u"7"_s)); }
  void TearDown() override { container.reset(); }

  void makeContainer(AuthState initial) {
    transport->setResponder([this](const foundation::TransportRequest& r) { return respond(r); });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(sharedClock),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport)),
        initialAuthStateProvider.overrideWithValue(std::move(initial)),
        appResumedProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testEventsResumedProvider); }),
    });
  }

  FakeReply respond(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    if (!script.value(key).isEmpty())
      return script[key].size() > 1 ? script[key].takeFirst() : script[key].first();
    if (r.url.path().endsWith(u"/my-schedule"_s)) return okReply(myScheduleJson(5, Json::array()));
    if (r.url.path().endsWith(u"/schedule"_s)) return okReply(scheduleJson(5, Json::array()));
    return okReply(Json::array());
  }
  int requestsTo(const QString& path) const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == path ? 1 : 0;
    return n;
  }
  int calls(const char* method, const QString& path) const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.method == method && r.url.path() == path ? 1 : 0;
    return n;
  }
  void settle() { clock->advance(0ms); }
  template <typename P>
  foundation::Subscription keep(const P& provider) {
    return container->listen(provider, [](const auto&, const auto&) {});
  }
  template <typename P>
  auto settled(const P& provider) {
    foundation::testing::driveUntil(*clock, [&] { return !container->read(provider).isLoading(); });
    return container->read(provider);
  }

  std::shared_ptr<foundation::FakeClock> clock =
      std::make_shared<foundation::FakeClock>(DateTime::utc(2025, 6, 10, 9));
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  QHash<QString, QList<FakeReply>> script;
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(EventsApplicationTest, SignedOutNothingIsAskedAndSigningInFetches) {
  makeContainer(AuthState::unauthenticated());
  script[u"GET /api/v1/events"_s] = {okReply(Json::array({eventJson(1), eventJson(2)}))};
  auto list = keep(publishedEventsProvider);
  auto schedule = keep(eventScheduleProvider(5));
  auto mine = keep(eventMyScheduleProvider(5));
  auto materials = keep(sessionMaterialsProvider({5, 7}));
  EXPECT_TRUE(settled(publishedEventsProvider).requireValue().isEmpty());
  EXPECT_TRUE(settled(sessionMaterialsProvider({5, 7})).requireValue().isEmpty());
  for (const bool failed :
       {settled(eventScheduleProvider(5)).hasError(), settled(eventMyScheduleProvider(5)).hasError()})
    EXPECT_TRUE(failed);
  try {
    std::rethrow_exception(container->read(eventScheduleProvider(5)).error());
  } catch (const EventsException& e) {
    EXPECT_EQ(e.reason(), EventsErrorReason::unauthorized);
  }
  EXPECT_TRUE(transport->requests().isEmpty()) << "nothing is asked while signed out";

  container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  settle();
  EXPECT_EQ(settled(publishedEventsProvider).requireValue().size(), 2);
  EXPECT_TRUE(settled(eventScheduleProvider(5)).hasValue());
  EXPECT_EQ(requestsTo(u"/api/v1/events"_s), 1);
  EXPECT_EQ(requestsTo(u"/api/v1/events/5/schedule"_s), 1);
}

TEST_F(EventsApplicationTest, TwoWatchersOfOneEventShareAFetchAndReopeningFetchesAgain) {
  {
    auto first = keep(eventScheduleProvider(5));
    auto second = keep(eventScheduleProvider(5));
    auto other = keep(eventScheduleProvider(6));
    settled(eventScheduleProvider(5));
    settled(eventScheduleProvider(6));
    EXPECT_EQ(requestsTo(u"/api/v1/events/5/schedule"_s), 1);
    EXPECT_EQ(requestsTo(u"/api/v1/events/6/schedule"_s), 1);
  }
  settle();
  auto again = keep(eventScheduleProvider(5));
  settled(eventScheduleProvider(5));
  EXPECT_EQ(requestsTo(u"/api/v1/events/5/schedule"_s), 2) << "disposed with its last watcher";
}

TEST_F(EventsApplicationTest, AFailedScheduleIsItsEventsExceptionAndAnInvalidationRetries) {
  script[u"GET /api/v1/events/5/schedule"_s] = {refusedReply(404, "EVENTS.NOT_FOUND", "Gone"),
                                                okReply(scheduleJson(5, Json::array()))};
  auto schedule = keep(eventScheduleProvider(5));
  const auto failed = settled(eventScheduleProvider(5));
  ASSERT_TRUE(failed.hasError());
  try {
    std::rethrow_exception(failed.error());
  } catch (const EventsException& e) {
    EXPECT_EQ(e.reason(), EventsErrorReason::notFound);
    EXPECT_EQ(e.message(), u"Gone"_s);
  }
  container->invalidate(eventScheduleProvider(5));
  EXPECT_TRUE(settled(eventScheduleProvider(5)).hasValue());
}

TEST_F(EventsApplicationTest, TheScheduleClockTicksAtEachLocalMinuteBoundary) {
  for (const char* zone : {"UTC", "Europe/Moscow", "Asia/Kathmandu"}) {
    SCOPED_TRACE(zone);
    foundation::ScopedTimeZone local(zone);
    auto timers = std::make_shared<foundation::FakeClock>(DateTime::local(2025, 6, 10, 10, 15, 42).toUtc());
    ScheduleClock scheduleClock(timers);
    const auto wall = [&] { return scheduleClock.state().toLocal().time().toString(u"HH:mm:ss.zzz"_s); };
    EXPECT_EQ(wall(), u"10:15:42.000"_s);
    EXPECT_FALSE(scheduleClock.state().isUtc()) << "the local time";
    timers->advance(17999ms);
    EXPECT_EQ(wall(), u"10:15:42.000"_s);
    timers->advance(1ms);
    EXPECT_EQ(wall(), u"10:16:00.000"_s);
    timers->advance(59999ms);
    EXPECT_EQ(wall(), u"10:16:00.000"_s);
    timers->advance(1ms);
    EXPECT_EQ(wall(), u"10:17:00.000"_s);
    EXPECT_EQ(timers->pendingTimerCount(), 1) << "one timer armed at a time";
    scheduleClock.dispose();
    EXPECT_EQ(timers->pendingTimerCount(), 0) << "disposing cancels the pending tick";
  }

  ScheduleClock frozen(
      clock, [] { return DateTime::local(2025, 1, 1, 8); }, false);
  clock->advance(10min);
  EXPECT_EQ(frozen.state(), DateTime::local(2025, 1, 1, 8));
  EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(EventsApplicationTest, TheClockProviderTicksOnceOnResumeAndKeepsOneTimer) {
  clock->advance(std::chrono::seconds(42));  // 09:00:42 UTC
  auto watched = keep(scheduleClockProvider);
  const DateTime started = container->read(scheduleClockProvider);
  EXPECT_EQ(started, clock->now().toLocal());

  container->read(testEventsResumedProvider.notifier())->set(false);
  clock->advance(90s);  // in the background over a minute boundary: the timer still ticked at 09:01:00
  container->read(testEventsResumedProvider.notifier())->set(true);
  settle();
  EXPECT_EQ(container->read(scheduleClockProvider), clock->now().toLocal()) << "resumed at 09:02:12";
  EXPECT_EQ(clock->pendingTimerCount(), 1);
  clock->advance(47999ms);
  EXPECT_EQ(container->read(scheduleClockProvider).toLocal().second(), 12);
  clock->advance(1ms);
  EXPECT_EQ(container->read(scheduleClockProvider).toLocal().time(), clock->now().toLocal().time());
  EXPECT_EQ(container->read(scheduleClockProvider).toLocal().second(), 0) << "09:03:00";

  watched.cancel();
  settle();
  EXPECT_EQ(clock->pendingTimerCount(), 0) << "its timer goes with its last watcher";
}

TEST_F(EventsApplicationTest, ASignUpRefreshesBothSchedulesAndARefusalStaysTheControllersError) {
  auto schedule = keep(eventScheduleProvider(5));
  auto mine = keep(eventMyScheduleProvider(5));
  settled(eventScheduleProvider(5));
  settled(eventMyScheduleProvider(5));
  const SessionRegistrationKey key{5, 7};
  auto held = keep(sessionRegistrationControllerProvider(key));
  auto controller = container->read(sessionRegistrationControllerProvider(key).notifier());

  script[u"POST /api/v1/events/5/sessions/7/registration"_s] = {
      okReply(registrationResultJson(7, "REGISTERED", Json::array({8}))).withResponseDelay(2s)};
  const auto ok = foundation::testing::runAsync(*clock, [&]() -> QCoro::Task<EventSessionRegistrationResult> {
    auto call = controller->registerForSession();
    EXPECT_TRUE(controller->isLoading()) << "loading while the call runs";
    co_return co_await std::move(call);
  });
  EXPECT_EQ(ok.conflictingSessionIds, QList<qint64>({8}));
  const QString registration = u"/api/v1/events/5/sessions/7/registration"_s;
  EXPECT_EQ(calls("POST", registration), 1) << "a sign-up posts";
  EXPECT_EQ(calls("DELETE", registration), 0) << "and cancels nothing";
  EXPECT_TRUE(container->read(sessionRegistrationControllerProvider(key)).hasValue());
  EXPECT_FALSE(container->read(sessionRegistrationControllerProvider(key)).hasError());
  settled(eventScheduleProvider(5));
  settled(eventMyScheduleProvider(5));
  EXPECT_EQ(requestsTo(u"/api/v1/events/5/schedule"_s), 2);
  EXPECT_EQ(requestsTo(u"/api/v1/events/5/my-schedule"_s), 2);

  struct Case {
    const char* name;
    FakeReply reply;
    EventsErrorReason reason;
  };
  const Case cases[] = {
      {"the session filled up", refusedReply(409, "EVENTS.SESSION_FULL", "Full"),
       EventsErrorReason::sessionFull},
      {"no reply at all", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Offline"_s),
       EventsErrorReason::unknown},
  };
  int fetches = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script[u"DELETE /api/v1/events/5/sessions/7/registration"_s] = {c.reply};
    std::optional<EventsErrorReason> thrown;
    foundation::testing::runAsync(*clock, [&]() -> QCoro::Task<> {
      try {
        co_await controller->cancel();
      } catch (const EventsException& e) {
        thrown = e.reason();
      }
    });
    EXPECT_EQ(thrown, c.reason) << "the refusal reaches the caller";
    EXPECT_EQ(calls("DELETE", registration), fetches - 1) << "a cancellation deletes";
    EXPECT_EQ(calls("POST", registration), 1);
    const auto state = container->read(sessionRegistrationControllerProvider(key));
    EXPECT_FALSE(state.isLoading()) << "the buttons come back";
    ASSERT_TRUE(state.hasError());
    settled(eventScheduleProvider(5));
    settled(eventMyScheduleProvider(5));
    ++fetches;
    EXPECT_EQ(requestsTo(u"/api/v1/events/5/schedule"_s), fetches) << "refetched after a refusal too";
    EXPECT_EQ(requestsTo(u"/api/v1/events/5/my-schedule"_s), fetches);
  }
}

TEST_F(EventsApplicationTest, ControllersAreOnePerEventAndSession) {
  auto a = keep(sessionRegistrationControllerProvider({5, 7}));
  auto b = keep(sessionRegistrationControllerProvider({7, 5}));
  EXPECT_EQ(container->read(sessionRegistrationControllerProvider({5, 7}).notifier()),
            container->read(sessionRegistrationControllerProvider(SessionRegistrationKey{5, 7}).notifier()));
  EXPECT_NE(container->read(sessionRegistrationControllerProvider({5, 7}).notifier()),
            container->read(sessionRegistrationControllerProvider({7, 5}).notifier()))
      << "the same ids swapped are another session";

  auto materials = keep(sessionMaterialsProvider({5, 7}));
  auto swapped = keep(sessionMaterialsProvider({7, 5}));
  auto again = keep(sessionMaterialsProvider({5, 7}));
  settled(sessionMaterialsProvider({5, 7}));
  settled(sessionMaterialsProvider({7, 5}));
  EXPECT_EQ(requestsTo(u"/api/v1/events/5/sessions/7/materials"_s), 1) << "one provider for the same ids";
  EXPECT_EQ(requestsTo(u"/api/v1/events/7/sessions/5/materials"_s), 1);
}

TEST(SessionRegistrationTextsTest, ARefusalSaysWhyByReasonElseTheServersWordsElseAPlea) {
  struct Case {
    EventsErrorReason reason;
    std::optional<QString> message;
    const char16_t* en;
    const char16_t* ru;
  };
  const Case cases[] = {
      {EventsErrorReason::sessionFull, u"Server words"_s, u"No seats left", u"Мест больше не осталось"},
      {EventsErrorReason::registrationClosed, std::nullopt, u"Sign-up window is closed",
       u"Окно записи закрыто"},
      {EventsErrorReason::registrationNotFound, std::nullopt, u"Sign-up not found", u"Запись не найдена"},
      {EventsErrorReason::notAParticipant, std::nullopt, u"You can't sign up for this event",
       u"Вы не можете записаться на это мероприятие"},
      {EventsErrorReason::forbidden, u"Ask the organisers"_s, u"Ask the organisers", u"Ask the organisers"},
      {EventsErrorReason::unknown, std::nullopt, u"Couldn't update your sign-up. Please try again.",
       u"Не удалось изменить запись. Попробуйте ещё раз."},
      {EventsErrorReason::unknown, u""_s, u"Couldn't update your sign-up. Please try again.",
       u"Не удалось изменить запись. Попробуйте ещё раз."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.reason).toStdString());
    const EventsException e(c.reason, c.message);
    EXPECT_EQ(localizeRegistrationError(lookupAppLocalizations(u"en"_s), e), QString::fromUtf16(c.en));
    EXPECT_EQ(localizeRegistrationError(lookupAppLocalizations(u"ru"_s), e), QString::fromUtf16(c.ru));
  }
}

TEST(SessionRegistrationTextsTest, TheOpeningMomentIsTheLocalMonthDayAndTime) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  const DateTime opens = DateTime::utc(2025, 6, 5, 6, 30);
  EXPECT_EQ(formatRegistrationMoment(opens, u"en"_s), u"Jun 5, 09:30"_s);
  EXPECT_TRUE(formatRegistrationMoment(opens, u"ru"_s).endsWith(u", 09:30"_s));
  EXPECT_TRUE(formatRegistrationMoment(opens, u"ru"_s).startsWith(u"5 июн"_s));
}

}  // namespace
}  // namespace halvoren
