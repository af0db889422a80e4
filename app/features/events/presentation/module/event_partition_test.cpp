#include "app/features/events/presentation/module/event_partition.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;

class EventPartitionTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
};

Event event(qint64 id, const char* startsAt, const char* endsAt, const char* startsOn, const char* endsOn) {
  Event e;
  e.id = id;
  e.title = QStringLiteral("Event %1").arg(id);
  e.startsAt = DateTime::parse(QString::fromLatin1(startsAt));
  e.endsAt = DateTime::parse(QString::fromLatin1(endsAt));
  e.startsOn = DateTime::parse(QString::fromLatin1(startsOn));
  e.endsOn = DateTime::parse(QString::fromLatin1(endsOn));
  e.status = QStringLiteral("PUBLISHED");
  return e;
}

QList<qint64> ids(const QList<Event>& events) {
  QList<qint64> out;
  for (const Event& e : events) out.append(e.id);
  return out;
}

TEST_F(EventPartitionTest, AnEventEndsBeingUpcomingOnlyAfterItsLastLocalDay) {
  // Moscow is UTC+3: a last day stored as 21:30 UTC on the 9th is already the 10th there.
  const Event endsToday = event(1, "2026-06-08T07:00:00Z", "2026-06-10T15:00:00Z", "2026-06-08T00:00:00Z",
                                "2026-06-10T00:00:00Z");
  const Event endsTodayLocally = event(2, "2026-06-09T07:00:00Z", "2026-06-09T22:00:00Z",
                                       "2026-06-09T00:00:00Z", "2026-06-09T21:30:00Z");
  const Event endedYesterday = event(3, "2026-06-09T07:00:00Z", "2026-06-09T15:00:00Z",
                                     "2026-06-09T00:00:00Z", "2026-06-09T00:00:00Z");
  const QList<Event> all = {endsToday, endsTodayLocally, endedYesterday};
  struct Case {
    const char* now;
    QList<qint64> upcoming;
    QList<qint64> past;
  } cases[] = {
      {"2026-06-10T09:00:00+03:00", {1, 2}, {3}},
      {"2026-06-10T23:59:00+03:00", {1, 2}, {3}},
      // The first tick after midnight moves both to Past, the later-ending first.
      {"2026-06-11T00:00:00+03:00", {}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const EventPartition parts = partitionEvents(all, DateTime::parse(QString::fromLatin1(c.now)).toLocal());
    EXPECT_EQ(ids(parts.upcoming), c.upcoming) << c.now;
    EXPECT_EQ(ids(parts.past), c.past) << c.now;
  }
}

TEST_F(EventPartitionTest, TiesAreBrokenByTheOtherEndThenTheId) {
  const QList<Event> all = {
      event(5, "2026-07-01T07:00:00Z", "2026-07-01T18:00:00Z", "2026-07-01T00:00:00Z",
            "2026-07-01T00:00:00Z"),
      event(4, "2026-07-01T07:00:00Z", "2026-07-01T12:00:00Z", "2026-07-01T00:00:00Z",
            "2026-07-01T00:00:00Z"),
      event(6, "2026-07-01T07:00:00Z", "2026-07-01T12:00:00Z", "2026-07-01T00:00:00Z",
            "2026-07-01T00:00:00Z"),
      event(9, "2026-05-01T07:00:00Z", "2026-05-03T12:00:00Z", "2026-05-01T00:00:00Z",
            "2026-05-03T00:00:00Z"),
      event(8, "2026-05-02T07:00:00Z", "2026-05-03T12:00:00Z", "2026-05-02T00:00:00Z",
            "2026-05-03T00:00:00Z"),
      event(7, "2026-05-02T07:00:00Z", "2026-05-03T12:00:00Z", "2026-05-02T00:00:00Z",
            "2026-05-03T00:00:00Z"),
  };
  const EventPartition parts = partitionEvents(all, DateTime::parse(u"2026-06-10T09:00:00+03:00").toLocal());
  EXPECT_EQ(ids(parts.upcoming), (QList<qint64>{4, 6, 5}));
  // Same end: the later start first, then the larger id.
  EXPECT_EQ(ids(parts.past), (QList<qint64>{8, 7, 9}));
}

TEST_F(EventPartitionTest, TheTabFollowsTheChoiceThenTheSelectionThenWhatExists) {
  const Event upcoming = event(1, "2026-07-01T07:00:00Z", "2026-07-01T18:00:00Z", "2026-07-01T00:00:00Z",
                               "2026-07-01T00:00:00Z");
  const Event past = event(2, "2026-05-01T07:00:00Z", "2026-05-01T18:00:00Z", "2026-05-01T00:00:00Z",
                           "2026-05-01T00:00:00Z");
  const EventPartition both{{upcoming}, {past}};
  const EventPartition pastOnly{{}, {past}};
  const EventPartition upcomingOnly{{upcoming}, {}};
  using T = EventsModuleTab;
  struct Case {
    std::optional<T> chosen;
    const EventPartition* loaded;
    std::optional<qint64> selected;
    T expected;
  } cases[] = {
      {T::past, nullptr, std::nullopt, T::past},
      {std::nullopt, nullptr, 2, T::upcoming},
      {std::nullopt, &both, 2, T::past},
      {std::nullopt, &both, 1, T::upcoming},
      {std::nullopt, &both, std::nullopt, T::upcoming},
      {std::nullopt, &pastOnly, std::nullopt, T::past},
      {std::nullopt, &upcomingOnly, 2, T::upcoming},
      {T::upcoming, &pastOnly, std::nullopt, T::upcoming},
  };
  int row = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(resolveEventsModuleTab(c.chosen, c.loaded, c.selected), c.expected) << "row " << row;
    ++row;
  }
}

}  // namespace
}  // namespace halvoren
