// An event's public page: the programme grouped on the event's clock, by track in the reply's order, and its
// day tabs' fill changing over 200 ms; the page's formats, media addresses and registration states; and which
// failures offer a retry.
#include "app/features/events/presentation/page/events_screen_testing.h"
#include "app/features/events/presentation/public_page/public_event_header.h"
#include "app/features/events/presentation/public_page/public_event_registration_block.h"
#include "app/features/events/presentation/public_page/public_event_rules.h"
#include "app/features/events/presentation/public_page/public_event_schedule.h"
#include "app/features/events/presentation/public_page/public_event_screen.h"
#include "app/features/events/presentation/public_page/public_event_speakers.h"

#include "app/core/config/config_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/events_public_strings.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;

events::PublicEventSession publicSession(qint64 id, const char* startsAtUtc,
                                         std::optional<QString> track = std::nullopt,
                                         std::optional<qint64> parent = std::nullopt) {
  events::PublicEventSession s;
  s.id = id;
  s.title = u"S"_s + QString::number(id);
  s.startsAt = DateTime::parse(QString::fromLatin1(startsAtUtc));
  s.endsAt = s.startsAt;
  s.trackTitle = std::move(track);
  s.parentSessionId = parent;
  return s;
}

TEST(PublicScheduleTest, DaysFollowTheEventsClockAndTracksAndDaysKeepTheReplysOrder) {
  foundation::ScopedTimeZone device("America/New_York");
  // 23:30Z and 00:30Z of the next day are 02:30 and 03:30 of one day in Moscow (UTC+3).
  const QList<PublicScheduleDay> moscow = groupPublicSchedule(
      {publicSession(1, "2026-06-10T23:30:00Z"), publicSession(2, "2026-06-11T00:30:00Z")},
      u"Europe/Moscow"_s);
  ASSERT_EQ(moscow.size(), 1);
  EXPECT_EQ(moscow[0].day, QDate(2026, 6, 11));
  EXPECT_EQ(moscow[0].firstStart, DateTime::parse(u"2026-06-10T23:30:00Z"_s));

  // A, untitled, A: the track A with two items, then the untitled one.
  const QList<PublicScheduleDay> tracks = groupPublicSchedule(
      {publicSession(1, "2026-06-11T07:00:00Z", u"A"_s), publicSession(2, "2026-06-11T08:00:00Z"),
       publicSession(3, "2026-06-11T09:00:00Z", u"A"_s)},
      u"Europe/Moscow"_s);
  ASSERT_EQ(tracks.size(), 1);
  ASSERT_EQ(tracks[0].tracks.size(), 2);
  EXPECT_EQ(tracks[0].tracks[0].title, u"A"_s);
  EXPECT_EQ(tracks[0].tracks[0].items.size(), 2);
  EXPECT_EQ(tracks[0].tracks[1].title, std::nullopt);

  // The second day listed first comes first; a part sits under its parent, an orphan is a card of its own.
  const QList<PublicScheduleDay> days =
      groupPublicSchedule({publicSession(5, "2026-06-12T07:00:00Z"), publicSession(6, "2026-06-11T07:00:00Z"),
                           publicSession(7, "2026-06-11T07:30:00Z", std::nullopt, 6),
                           publicSession(8, "2026-06-11T08:00:00Z", std::nullopt, 99)},
                          u"Europe/Moscow"_s);
  ASSERT_EQ(days.size(), 2);
  EXPECT_EQ(days[0].day, QDate(2026, 6, 12));
  ASSERT_EQ(days[1].tracks.size(), 1);
  ASSERT_EQ(days[1].tracks[0].items.size(), 2);
  EXPECT_EQ(days[1].tracks[0].items[0].session.id, 6);
  ASSERT_EQ(days[1].tracks[0].items[0].parts.size(), 1);
  EXPECT_EQ(days[1].tracks[0].items[0].parts[0].id, 7);
  EXPECT_EQ(days[1].tracks[0].items[1].session.id, 8);

  // An unknown zone uses the device's clock: 02:00Z is 22:00 of the day before in New York.
  const QList<PublicScheduleDay> unknown =
      groupPublicSchedule({publicSession(1, "2026-06-11T02:00:00Z")}, u"Mars/Olympus"_s);
  EXPECT_EQ(unknown[0].day, QDate(2026, 6, 10));
}

TEST(PublicEventFormatTest, TimesAreOnTheEventsClock) {
  foundation::ScopedTimeZone device("America/New_York");
  const PublicEventTimeFormat format(u"Europe/Moscow"_s, u"en"_s);
  EXPECT_EQ(format.time(DateTime::parse(u"2026-06-11T07:00:00Z"_s)), u"10:00"_s);
  EXPECT_EQ(format.eventDates(DateTime::parse(u"2026-06-11T07:00:00Z"_s),
                              DateTime::parse(u"2026-06-11T09:00:00Z"_s)),
            u"11 June 2026, 10:00–12:00"_s);
  EXPECT_EQ(format.eventDates(DateTime::parse(u"2026-06-11T07:00:00Z"_s),
                              DateTime::parse(u"2026-06-12T22:00:00Z"_s)),
            u"11 June 2026 — 13 June 2026"_s);
  EXPECT_EQ(format.dayHeader(DateTime::parse(u"2026-06-11T07:00:00Z"_s)), u"Thursday, 11 June"_s);
}

TEST(PublicEventMediaProxyTest, PathsJoinTheBaseAndVariantsReplaceOnlyAVariantSegment) {
  const PublicEventMediaProxy proxy(u"https://api.test"_s);
  const std::optional<QString> thumb = u"thumb-240"_s;
  EXPECT_EQ(proxy.url(u"/m/event/1/original"_s, thumb), u"https://api.test/m/event/1/thumb-240"_s);
  EXPECT_EQ(proxy.url(u"m/event/1/thumb-96"_s, thumb), u"https://api.test/m/event/1/thumb-240"_s);
  EXPECT_EQ(proxy.url(u"m/event/1/original"_s), u"https://api.test/m/event/1/original"_s);
  EXPECT_EQ(proxy.url(u"m/event/1/Original"_s, thumb), u"https://api.test/m/event/1/Original"_s);
  EXPECT_EQ(proxy.url(u"m/event/1/photo.jpg"_s, thumb), u"https://api.test/m/event/1/photo.jpg"_s);
  EXPECT_EQ(proxy.url(u" https://cdn.test/a/original "_s, thumb), u"https://cdn.test/a/original"_s);
  EXPECT_EQ(proxy.url(u"   "_s, thumb), std::nullopt);
  EXPECT_EQ(proxy.url(std::nullopt), std::nullopt);
}

TEST(PublicEventRegistrationTest, TheBlockStateAndTheClosedNote) {
  QWidget host;
  const EventsPublicStrings t = EventsPublicStrings::of(&host);
  const PublicEventTimeFormat format(u"Europe/Moscow"_s, u"en"_s);
  const DateTime now = DateTime::parse(u"2026-06-11T07:00:00Z"_s);
  events::PublicEventRegistrationInfo info;
  info.mySubmission = events::PublicEventSubmission{.id = 1, .submittedAt = now};
  EXPECT_EQ(publicRegistrationState(info), PublicRegistrationState::alreadyRegistered);
  EXPECT_FALSE(publicRegistrationOffersAgain(info));
  info.mySubmission.reset();
  info.open = true;
  EXPECT_EQ(publicRegistrationState(info), PublicRegistrationState::closed);
  EXPECT_EQ(publicRegistrationClosedNote(info, now, format, t), t.eventsPublicRegistrationNotRun());
  info.formId = 9;
  EXPECT_EQ(publicRegistrationState(info), PublicRegistrationState::open);
  info.open = false;
  info.opensAt = DateTime::parse(u"2026-06-10T07:00:00Z"_s);
  info.closesAt = DateTime::parse(u"2026-06-12T07:00:00Z"_s);
  EXPECT_EQ(publicRegistrationClosedNote(info, now, format, t), t.eventsPublicRegistrationClosed());
  info.opensAt = DateTime::parse(u"2026-06-12T07:00:00Z"_s);
  EXPECT_EQ(publicRegistrationClosedNote(info, now, format, t), u"Registration opens 12 June 2026, 10:00"_s);
  info.opensAt.reset();
  info.closesAt = now;
  EXPECT_EQ(publicRegistrationClosedNote(info, now, format, t), u"Registration closed 11 June 2026, 10:00"_s);
}

class PublicEventScreenTest : public testing::EventsScreenFixture {};

TEST_F(PublicEventScreenTest, ADayTabsFillChangesOver200ms) {
  using namespace std::chrono_literals;
  start({});
  setWidgetClock(window_.get(), &clock_);
  auto* schedule = place(new PublicEventSchedule(
      {publicSession(1, "2026-06-11T07:00:00Z"), publicSession(2, "2026-06-12T07:00:00Z"),
       publicSession(3, "2026-06-13T07:00:00Z")},
      {}, PublicEventTimeFormat(u"Europe/Moscow"_s, u"en"_s)));
  ASSERT_EQ(schedule->days().size(), 3);
  EXPECT_DOUBLE_EQ(schedule->tabFill(0), 1.0) << "the first day is shown at once";
  EXPECT_DOUBLE_EQ(schedule->tabFill(1), 0.0);

  click(u"public-event-day-tab-1"_s);
  EXPECT_TRUE(shown(u"public-session-2"_s)) << "the programme switches at once";
  EXPECT_DOUBLE_EQ(schedule->tabFill(0), 1.0) << "the fills start where they were";
  EXPECT_DOUBLE_EQ(schedule->tabFill(1), 0.0);
  clock_.advance(96ms);  // six frames, 0.48 of the way
  settle();
  EXPECT_NEAR(schedule->tabFill(0), 0.52, 1e-9);
  EXPECT_NEAR(schedule->tabFill(1), 0.48, 1e-9);
  EXPECT_DOUBLE_EQ(schedule->tabFill(2), 0.0) << "a tab that neither leaves nor comes stays";

  // A second change on the way starts from where the fills stand, for a whole 200 ms.
  click(u"public-event-day-tab-2"_s);
  clock_.advance(96ms);
  settle();
  EXPECT_NEAR(schedule->tabFill(0), 0.52 * 0.52, 1e-9);
  EXPECT_NEAR(schedule->tabFill(1), 0.48 * 0.52, 1e-9);
  EXPECT_NEAR(schedule->tabFill(2), 0.48, 1e-9);
  clock_.advance(103ms);
  settle();
  EXPECT_LT(schedule->tabFill(2), 1.0);
  clock_.advance(1ms);
  settle();
  EXPECT_DOUBLE_EQ(schedule->tabFill(0), 0.0);
  EXPECT_DOUBLE_EQ(schedule->tabFill(1), 0.0);
  EXPECT_DOUBLE_EQ(schedule->tabFill(2), 1.0);
}

TEST_F(PublicEventScreenTest, ASessionCardShowsItsTypesIconAndOnlyAKnownTypeHasOne) {
  start({});
  events::PublicEventSession seminar = publicSession(1, "2026-06-11T07:00:00Z");
  seminar.type = u"SEMINAR"_s;
  events::PublicEventSession other = publicSession(2, "2026-06-11T09:00:00Z");
  other.type = u"OTHER"_s;
  place(new PublicEventSchedule({seminar, other}, {}, PublicEventTimeFormat(u"Europe/Moscow"_s, u"en"_s)));
  auto* icon = find(u"public-session-type-icon-1"_s);
  ASSERT_TRUE(icon && icon->isVisible()) << "the seminar's card has no type icon";
  const QImage painted = icon->grab().toImage();
  int inked = 0;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) inked += qAlpha(painted.pixel(x, y)) > 0;
  }
  EXPECT_GT(inked, 0) << "the type icon paints nothing";
  EXPECT_FALSE(find(u"public-session-type-icon-2"_s)) << "a session of no known type shows no icon";
}

TEST_F(PublicEventScreenTest, TheBiographySheetShowsTheSpeakersPhotoAsTheCardDoes) {
  start({});
  const QList<events::PublicEventSpeaker> speakers{
      {.id = 7, .name = u"Maria"_s, .bio = u"Leads the choir."_s, .photoUrl = u"speakers/7.jpg"_s},
      {.id = 8, .name = u"Peter"_s, .bio = u"Preaches."_s}};
  place(new PublicEventSpeakers(speakers, PublicEventMediaProxy(u"https://api.example.org"_s)));
  const auto photosIn = [](const QWidget& root) {
    return root.findChildren<QWidget*>(u"public-speaker-photo"_s).size();
  };
  EXPECT_EQ(photosIn(*window_), 1) << "only the speaker with a photo shows one on the card";
  click(u"public-event-speaker-7"_s);
  settle();
  auto* sheet = find(u"speaker-bio-sheet"_s);
  ASSERT_NE(sheet, nullptr) << "the biography sheet did not open";
  EXPECT_EQ(photosIn(*sheet), 1) << "the sheet shows the initial instead of the photo";
  dismissModal();
  settle();
  click(u"public-event-speaker-8"_s);
  settle();
  sheet = find(u"speaker-bio-sheet"_s);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(photosIn(*sheet), 0) << "a speaker without a photo keeps the initial";
}

TEST_F(PublicEventScreenTest, NotFoundOffersNoRetryARateLimitDoesAndRetryFetchesAgain) {
  const QString path = u"GET /api/v1/public/workspaces/grace/events/summer"_s;
  answer(path, refusal(404, "EVENTS.NOT_FOUND"));
  startEvents(QSize(420, 900),
              {appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta))});
  place(new PublicEventScreen(*container_, u"grace"_s, u"summer"_s));
  EXPECT_EQ(find<KitLabel>(u"public-event-error"_s)->text(), u"Event not found"_s);
  EXPECT_FALSE(find(u"public-event-retry"_s));
  stop();

  answer(path, refusal(429, "RATE_LIMIT"));
  startEvents(QSize(420, 900),
              {appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta))});
  place(new PublicEventScreen(*container_, u"grace"_s, u"summer"_s));
  EXPECT_EQ(find<KitLabel>(u"public-event-error"_s)->text(), u"Could not load the event"_s);
  const int before = hitsOf(path);
  answer(path, ok({{"id", 6},
                   {"slug", "summer"},
                   {"title", "Summer Conference"},
                   {"startsAt", "2026-06-11T07:00:00Z"},
                   {"endsAt", "2026-06-13T15:00:00Z"},
                   {"timezone", "Europe/Moscow"},
                   {"speakers", Json::array()},
                   {"sessions", Json::array()},
                   {"registration", {{"open", false}}}}));
  click(u"public-event-retry"_s);
  settle();
  EXPECT_EQ(hitsOf(path), before + 1);
  EXPECT_TRUE(shown(u"public-event-schedule-empty"_s));
  EXPECT_TRUE(shown(u"public-event-register-closed"_s));
}

}  // namespace
}  // namespace halvoren
