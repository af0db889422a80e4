// ctest-label: realtime (loopback sockets and servers, on real time)
// The events providers and the sign-up controller against the local test backend: the published events and
// an event's two schedules load, and moving a sign-up to the parallel seminar (sign up, then cancel the
// first) shows in the member's refreshed schedule and in the backend's own records.
#include "app/features/events/application/events_providers.h"
#include "app/features/events/application/session_registration_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

constexpr qint64 kConference = 6;
constexpr qint64 kMarriage = 613;
constexpr qint64 kGifts = 614;

// Runs the real event loop until `ready` holds, for at most ten seconds.
bool waitUntil(const std::function<bool()>& ready) {
  QElapsedTimer waited;
  waited.start();
  while (!ready() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return ready();
}

bool activeFor(const foundation::AsyncValue<EventMySchedule>& mine, qint64 sessionId) {
  if (!mine.hasValue() || mine.isLoading()) return false;
  const EventSessionRegistration* r = mine.valueOrNull()->registrationForSession(sessionId);
  return r && r->isActive();
}

TEST(EventsProvidersBackendTest, MovingASignUpToTheParallelSeminarShowsInTheRefreshedSchedules) {
  foundation::SystemClock realClock;
  auto clock = std::make_shared<foundation::FakeClock>();
  TestBackend backend{*clock};
  ASSERT_TRUE(backend.seed(u"demo"_s));
  ASSERT_TRUE(backend.start());
  auto session = testing::signInToBackend(backend, realClock, TestBackend::demoPhone());
  std::shared_ptr<foundation::Clock> sharedClock = clock;
  foundation::ProviderContainer container(std::vector<foundation::Override>{
      foundation::clockProvider.overrideWithValue(sharedClock),
      apiClientProvider.overrideWithValue(session.client),
      initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"101"_s)),
  });
  auto events = container.listen(publishedEventsProvider, [](const auto&...) {});
  auto schedule = container.listen(eventScheduleProvider(kConference), [](const auto&...) {});
  auto mine = container.listen(eventMyScheduleProvider(kConference), [](const auto&...) {});
  ASSERT_TRUE(waitUntil([&] { return container.read(publishedEventsProvider).hasValue(); }));
  EXPECT_EQ(container.read(publishedEventsProvider).requireValue().size(), 16);
  ASSERT_TRUE(waitUntil([&] {
    return container.read(eventScheduleProvider(kConference)).hasValue() &&
           container.read(eventMyScheduleProvider(kConference)).hasValue();
  }));
  EXPECT_FALSE(activeFor(container.read(eventMyScheduleProvider(kConference)), kMarriage));

  auto first = container.listen(sessionRegistrationControllerProvider({kConference, kMarriage}),
                                [](const auto&...) {});
  auto other =
      container.listen(sessionRegistrationControllerProvider({kConference, kGifts}), [](const auto&...) {});
  runTask(container.read(sessionRegistrationControllerProvider({kConference, kMarriage}).notifier())
              ->registerForSession());
  ASSERT_TRUE(waitUntil([&] {
    return activeFor(container.read(eventMyScheduleProvider(kConference)), kMarriage);
  })) << "the member's schedule is fetched again after the sign-up";

  const EventSessionRegistrationResult picked =
      runTask(container.read(sessionRegistrationControllerProvider({kConference, kGifts}).notifier())
                  ->registerForSession());
  EXPECT_EQ(picked.conflictingSessionIds, QList<qint64>({kMarriage}));
  runTask(
      container.read(sessionRegistrationControllerProvider({kConference, kMarriage}).notifier())->cancel());
  ASSERT_TRUE(waitUntil([&] {
    const auto value = container.read(eventMyScheduleProvider(kConference));
    return activeFor(value, kGifts) && !activeFor(value, kMarriage) && !value.isLoading();
  }));
  ASSERT_TRUE(waitUntil([&] {
    const auto value = container.read(eventScheduleProvider(kConference));
    const EventSession* gifts = value.hasValue() ? value.valueOrNull()->sessionById(kGifts) : nullptr;
    return gifts && gifts->seatsTaken == 1;
  })) << "the seat counts are fetched again too";

  const foundation::Json records = *backend.inspect(u"events"_s);
  QStringList mineOnBackend;
  for (const auto& event : records) {
    if (event["id"] != kConference) continue;
    for (const auto& r : event["registrations"]) {
      if (r["userId"] == TestBackend::demoUserId && (r["sessionId"] == kMarriage || r["sessionId"] == kGifts))
        mineOnBackend << QString::number(r["sessionId"].get<qint64>()) + u' ' +
                             QString::fromStdString(r["status"].get<std::string>());
    }
  }
  mineOnBackend.sort();
  EXPECT_EQ(mineOnBackend, QStringList({u"613 CANCELLED"_s, u"614 REGISTERED"_s}));
}

}  // namespace
}  // namespace halvoren
