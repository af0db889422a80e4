#include "app/features/events/application/key_event/active_key_event.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/provider_container.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;

class ActiveKeyEventTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
};

struct EventFields {
  qint64 id;
  const char* startsOn;
  const char* endsOn;
  bool key = true;
  const char* status = "PUBLISHED";
};

Event event(const EventFields& s) {
  Event e;
  e.id = s.id;
  e.title = QStringLiteral("Event %1").arg(s.id);
  e.startsOn = DateTime::parse(QString::fromLatin1(s.startsOn));
  e.endsOn = DateTime::parse(QString::fromLatin1(s.endsOn));
  e.startsAt = e.startsOn;
  e.endsAt = e.endsOn;
  e.isKeyEvent = s.key;
  e.status = QString::fromLatin1(s.status);
  return e;
}

TEST_F(ActiveKeyEventTest, OnlyAPublishedKeyEventWhoseLocalDaysHoldTodayIsActive) {
  // Today is 10 June in Moscow (UTC+3).
  const DateTime now = DateTime::parse(u"2026-06-10T00:30:00+03:00").toLocal();
  struct Case {
    EventFields event;
    bool active;
  } cases[] = {
      {{1, "2026-06-09T00:00:00+03:00", "2026-06-10T00:00:00+03:00"}, true},   // yesterday to today
      {{2, "2026-06-08T00:00:00+03:00", "2026-06-09T00:00:00+03:00"}, false},  // ended yesterday
      {{3, "2026-06-11T00:00:00+03:00", "2026-06-12T00:00:00+03:00"}, false},  // starts tomorrow
      {{4, "2026-06-10T00:00:00+03:00", "2026-06-10T00:00:00+03:00"}, true},   // one day, today
      {{5, "2026-06-09T21:00:00Z", "2026-06-09T21:00:00Z"}, true},             // the same day, stored in UTC
      {{6, "2026-06-09T00:00:00+03:00", "2026-06-11T00:00:00+03:00", true, "DRAFT"}, false},
      {{7, "2026-06-09T00:00:00+03:00", "2026-06-11T00:00:00+03:00", true, "published"}, false},
      {{8, "2026-06-09T00:00:00+03:00", "2026-06-11T00:00:00+03:00", false}, false},
  };
  for (const Case& c : cases) {
    const std::optional<Event> active = activeKeyEvent({event(c.event)}, now);
    EXPECT_EQ(active.has_value(), c.active) << "event " << c.event.id;
  }
}

TEST_F(ActiveKeyEventTest, OfSeveralRunningTheEarlierStartWinsThenTheLowerId) {
  const DateTime now = DateTime::parse(u"2026-06-10T12:00:00+03:00").toLocal();
  const Event late = event({3, "2026-06-10T00:00:00+03:00", "2026-06-12T00:00:00+03:00"});
  const Event early = event({9, "2026-06-08T00:00:00+03:00", "2026-06-10T00:00:00+03:00"});
  const Event earlyLowerId = event({4, "2026-06-08T05:00:00+03:00", "2026-06-11T00:00:00+03:00"});
  const Event notKey = event({1, "2026-06-01T00:00:00+03:00", "2026-06-30T00:00:00+03:00", false});
  EXPECT_EQ(activeKeyEvent({late, early, notKey}, now)->id, 9);
  EXPECT_EQ(activeKeyEvent({late, early, earlyLowerId, notKey}, now)->id, 4);
  EXPECT_FALSE(activeKeyEvent({notKey}, now).has_value());
  EXPECT_FALSE(activeKeyEvent({}, now).has_value());
}

TEST(KeyEventWentHomeTest, MarksAreKeptInOrderTellEveryTimeAndEndWithTheSession) {
  foundation::ProviderContainer container(
      {initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("12")))});
  int told = 0;
  auto listening = container.listen(
      keyEventWentHomeProvider, [&](const auto&, const auto&) { ++told; }, false);
  auto wentHome = container.read(keyEventWentHomeProvider.notifier());
  wentHome->markWentHome(4);
  wentHome->markWentHome(2);
  wentHome->markWentHome(4);
  EXPECT_EQ(container.read(keyEventWentHomeProvider), (QList<qint64>{4, 2}));
  EXPECT_EQ(told, 3) << "marking an id again still tells the listeners";
  // Another workspace, or signing in again, starts with nobody gone home.
  container.read(authStateControllerProvider.notifier())
      ->setState(AuthState::authenticated(QStringLiteral("13")));
  EXPECT_TRUE(container.read(keyEventWentHomeProvider).isEmpty());
}

}  // namespace
}  // namespace halvoren
