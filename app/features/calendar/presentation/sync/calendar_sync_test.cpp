// The feed subscriptions controller against a scripted server, the pure texts of the sync screen, and the
// screen's rows and flows.
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/device_identity_service.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/feed_subscriptions_controller.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/presentation/sync/calendar_feed_row.h"
#include "app/features/calendar/presentation/sync/calendar_sync_screen.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_url_launcher.h"

#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& ru() { return lookupAppLocalizations(u"ru"_s); }

class StubDeviceIdentity : public DeviceIdentityService {
 public:
  QCoro::Task<DeviceIdentity> resolve() override {
    if (fails) throw std::runtime_error("install id unreadable");
    co_return DeviceIdentity{u"install-1"_s, name, api::DeviceInfoPlatformEnum::DESKTOP, std::nullopt};
  }
  QString name = u"Desk"_s;
  bool fails = false;
};

class ScriptedCalendars : public CalendarsController {
 public:
  ScriptedCalendars(foundation::Ref& ref, std::optional<QList<Calendar>> list)
      : CalendarsController(ref), list_(std::move(list)) {}
  QCoro::Task<QList<Calendar>> build() override {
    if (!list_) throw CalendarException(CalendarErrorReason::unknown, u"down"_s);
    co_return *list_;
  }

 private:
  std::optional<QList<Calendar>> list_;
};

Calendar calendar(qint64 id, const QString& name, const QString& ownerType, bool archived = false) {
  Calendar c;
  c.id = id;
  c.name = name;
  c.ownerType = ownerType;
  c.baseColor = u"#3366CC"_s;
  c.isArchived = archived;
  return c;
}

Json feedJson(qint64 id, const char* scope, std::optional<qint64> calendarId, bool links,
              std::optional<const char*> name = std::nullopt) {
  Json j = {{"id", id}, {"scope", scope}, {"createdAt", "2026-12-01T10:00:00.000Z"}};
  if (calendarId) j["calendarId"] = *calendarId;
  if (name) j["calendarName"] = *name;
  if (links) {
    j["feedUrl"] = "https://feeds.test/f/" + std::to_string(id) + ".ics?t=a&x=1";
    j["webcalUrl"] = "webcal://feeds.test/f/" + std::to_string(id) + ".ics";
  }
  return j;
}

Json listJson(std::initializer_list<Json> feeds) {
  Json list = Json::array();
  for (const Json& feed : feeds) list.push_back(feed);
  return {{"subscriptions", list}};
}

class CalendarSyncTest : public testing::ScreenFixture {
 protected:
  void startWith(std::optional<QList<Calendar>> calendars = QList<Calendar>{}) {
    std::vector<foundation::Override> o;
    o.push_back(routerOverride({"/calendar", "/calendar/sync"}));
    o.push_back(
        calendarRepositoryProvider.overrideWithValue(std::make_shared<CalendarRepository>(server_.client())));
    o.push_back(
        deviceIdentityServiceProvider.overrideWithValue(std::shared_ptr<DeviceIdentityService>(device_)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(clipboardProvider.overrideWithValue(std::shared_ptr<foundation::Clipboard>(clipboard_)));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(appResumedProvider.overrideWithValue(true));
    o.push_back(calendarsControllerProvider.overrideWith(
        [calendars](foundation::Ref& ref) { return std::make_shared<ScriptedCalendars>(ref, calendars); }));
    start(std::move(o));
  }

  // Keeps the controller alive and loaded, as a screen would.
  std::shared_ptr<FeedSubscriptionsController> loadController() {
    keep_ = container_->listen(feedSubscriptionsControllerProvider, [](const auto&, const auto&) {});
    settle();
    return container_->read(feedSubscriptionsControllerProvider.notifier());
  }
  QList<qint64> ids() {
    QList<qint64> out;
    const auto value = container_->read(feedSubscriptionsControllerProvider);
    if (const auto* list = value.valueOrNull()) {
      for (const auto& s : *list) out.append(s.id);
    }
    return out;
  }
  template <typename T>
  T run(QCoro::Task<T> task) {
    return foundation::testing::runTask(clock_, std::move(task));
  }

  std::shared_ptr<StubDeviceIdentity> device_ = std::make_shared<StubDeviceIdentity>();
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  foundation::Subscription keep_;
};

TEST(CalendarFeedTextsTest, LabelIsTrimmedAndCutTo64Units) {
  const QString sixtyFour(64, u'a');
  const struct {
    QString in;
    std::optional<QString> out;
  } cases[] = {
      {u"  Desk  "_s, u"Desk"_s},        {u"   "_s, std::nullopt},
      {QString(), std::nullopt},         {sixtyFour, sixtyFour},
      {sixtyFour + u"bcd"_s, sixtyFour}, {u"  "_s + sixtyFour + u"z "_s, sixtyFour},
  };
  for (const auto& c : cases) EXPECT_EQ(clampCalendarFeedLabel(c.in), c.out) << c.in.toStdString();
}

TEST(CalendarFeedTextsTest, GoogleLinkEscapesTheFeedAddressInsideCid) {
  CalendarFeedSubscription feed;
  EXPECT_FALSE(googleCalendarUri(feed));
  feed.feedUrl = u"https://feeds.test/f/1.ics?t=a&x=1 (me)!*'~"_s;
  const std::optional<QUrl> uri = googleCalendarUri(feed);
  ASSERT_TRUE(uri);
  EXPECT_EQ(uri->toString(QUrl::FullyEncoded),
            u"https://calendar.google.com/calendar/render?cid="
            u"https%3A%2F%2Ffeeds.test%2Ff%2F1.ics%3Ft%3Da%26x%3D1%20(me)!*'~"_s);
  EXPECT_EQ(QUrlQuery(*uri).queryItemValue(u"cid"_s, QUrl::FullyDecoded), *feed.feedUrl);
}

TEST(CalendarFeedTextsTest, LastUsedIsToldInWholeUnits) {
  const DateTime now = DateTime::utc(2026, 12, 28, 12, 0, 0);
  const auto minutesAgo = [&](qint64 m) { return std::optional<DateTime>(now - std::chrono::minutes(m)); };
  const struct {
    std::optional<DateTime> at;
    QString english;
    QString russian;
  } cases[] = {
      {std::nullopt, u"your phone hasn't fetched events yet"_s, u"телефон ещё не забирал события"_s},
      {now + std::chrono::minutes(5), u"updated just now"_s, u"обновлялся только что"_s},
      {now - std::chrono::seconds(59), u"updated just now"_s, u"обновлялся только что"_s},
      {minutesAgo(1), u"updated 1 minute ago"_s, u"обновлялся 1 минуту назад"_s},
      {minutesAgo(5), u"updated 5 minutes ago"_s, u"обновлялся 5 минут назад"_s},
      {minutesAgo(59), u"updated 59 minutes ago"_s, u"обновлялся 59 минут назад"_s},
      {minutesAgo(60), u"updated 1 hour ago"_s, u"обновлялся 1 час назад"_s},
      {minutesAgo(24 * 60 - 1), u"updated 23 hours ago"_s, u"обновлялся 23 часа назад"_s},
      {minutesAgo(24 * 60), u"updated 1 day ago"_s, u"обновлялся 1 день назад"_s},
      {minutesAgo(5 * 24 * 60 + 30), u"updated 5 days ago"_s, u"обновлялся 5 дней назад"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFeedLastUsed(en(), c.at, now), c.english);
    EXPECT_EQ(formatFeedLastUsed(ru(), c.at, now), c.russian);
  }
}

TEST(CalendarFeedTextsTest, ErrorWordsFollowTheReason) {
  const auto of = [](std::exception_ptr e) { return calendarFeedErrorMessage(en(), e); };
  const auto calendarError = [](CalendarErrorReason reason, std::optional<QString> message) {
    return std::make_exception_ptr(CalendarException(reason, message));
  };
  EXPECT_EQ(of(calendarError(CalendarErrorReason::feedLimitReached, u"x"_s)),
            u"Too many subscriptions. Unsubscribe from the ones you don't need and try again."_s);
  EXPECT_EQ(of(calendarError(CalendarErrorReason::rateLimited, std::nullopt)),
            u"Links are being issued too often. Try again in an hour."_s);
  EXPECT_EQ(of(calendarError(CalendarErrorReason::notFound, u"gone"_s)),
            u"That calendar is no longer available"_s);
  EXPECT_EQ(of(calendarError(CalendarErrorReason::forbidden, u"  Not yours  "_s)), u"Not yours"_s);
  EXPECT_EQ(of(calendarError(CalendarErrorReason::unknown, u"  "_s)), u"Couldn't complete the action"_s);
  EXPECT_EQ(of(std::make_exception_ptr(std::runtime_error("boom"))), u"Couldn't complete the action"_s);
}

TEST_F(CalendarSyncTest, SubscribingReplacesTheSameFeedAndPutsTheNewOneFirst) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s,
         ok(listJson({feedJson(1, "CALENDAR", 7, true), feedJson(2, "ALL", {}, true),
                      feedJson(3, "CALENDAR", 8, true)})));
  auto controller = loadController();
  ASSERT_EQ(ids(), (QList<qint64>{1, 2, 3}));

  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(9, "CALENDAR", 7, true)));
  const CalendarFeedSubscription created = run(controller->subscribeCalendar(7));
  EXPECT_EQ(created.id, 9);
  EXPECT_EQ(ids(), (QList<qint64>{9, 2, 3}));
  const Json body = lastBody(u"POST /api/v1/calendar/feeds"_s);
  EXPECT_EQ(body["scope"], "CALENDAR");
  EXPECT_EQ(body["calendarId"], 7);
  EXPECT_EQ(body["label"], "Desk");

  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(10, "ALL", {}, true)));
  device_->fails = true;
  run(controller->subscribeAll());
  EXPECT_EQ(ids(), (QList<qint64>{10, 9, 3}));
  const Json allBody = lastBody(u"POST /api/v1/calendar/feeds"_s);
  EXPECT_FALSE(allBody.contains("label")) << "an unreadable device name sends no label";
  EXPECT_FALSE(allBody.contains("calendarId"));
}

TEST_F(CalendarSyncTest, FailedUnsubscribeRestoresTheSubscription) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s,
         ok(listJson({feedJson(1, "ALL", {}, true), feedJson(2, "CALENDAR", 7, true)})));
  auto controller = loadController();
  server_.delay = std::chrono::milliseconds(100);
  answer(u"DELETE /api/v1/calendar/feeds/2"_s, refusal(500, "INTERNAL", "down"));
  auto pending = controller->unsubscribe(2);
  settle();
  EXPECT_EQ(ids(), (QList<qint64>{1})) << "the row goes at once";
  EXPECT_THROW(run(std::move(pending)), CalendarException);
  EXPECT_EQ(ids(), (QList<qint64>{1, 2}));

  server_.delay = std::chrono::milliseconds(0);
  answer(u"DELETE /api/v1/calendar/feeds/2"_s, ok({{"revoked", true}}));
  run(controller->unsubscribe(2));
  EXPECT_EQ(ids(), (QList<qint64>{1}));
}

TEST_F(CalendarSyncTest, ResetIssuesANewLinkThenRevokesTheOldOne) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({feedJson(4, "CALENDAR", 7, true)})));
  auto controller = loadController();
  const CalendarFeedSubscription old =
      container_->read(feedSubscriptionsControllerProvider).valueOrNull()->first();
  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(5, "CALENDAR", 7, true)));
  answer(u"DELETE /api/v1/calendar/feeds/4"_s, ok({{"revoked", true}}));
  EXPECT_EQ(run(controller->reset(old)).id, 5);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar/feeds/4"_s), 1);
  EXPECT_EQ(ids(), (QList<qint64>{5}));
  ASSERT_EQ(server_.hits.size(), 3);
  EXPECT_EQ(server_.hits[1], u"POST /api/v1/calendar/feeds"_s)
      << "the new link comes before the old one goes";

  // An old link the server no longer has counts as revoked; one it refuses to revoke stays listed.
  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(6, "CALENDAR", 7, true)));
  answer(u"DELETE /api/v1/calendar/feeds/5"_s, refusal(403, "FORBIDDEN", "no"));
  const CalendarFeedSubscription current =
      container_->read(feedSubscriptionsControllerProvider).valueOrNull()->first();
  EXPECT_THROW(run(controller->reset(current)), CalendarException);
  EXPECT_EQ(ids(), (QList<qint64>{6, 5}));
}

TEST_F(CalendarSyncTest, RefreshKeepsLinksReceivedAtCreation) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({})));
  auto controller = loadController();
  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(3, "ALL", {}, true)));
  run(controller->subscribeAll());
  Json later = feedJson(3, "ALL", {}, false);
  later["lastUsedAt"] = "2026-12-02T10:00:00.000Z";
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({later, feedJson(4, "CALENDAR", 8, false)})));
  run(controller->refresh());
  const QList<CalendarFeedSubscription> list =
      *container_->read(feedSubscriptionsControllerProvider).valueOrNull();
  ASSERT_EQ(list.size(), 2);
  EXPECT_TRUE(hasFeedLinks(list[0]));
  EXPECT_TRUE(list[0].lastUsedAt) << "the other fields are the fetched ones";
  EXPECT_FALSE(hasFeedLinks(list[1])) << "never seen with links";
}

TEST_F(CalendarSyncTest, RevokeAllStopsAtTheFirstFailureAndReadsTheListAgain) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s,
         ok(listJson({feedJson(1, "ALL", {}, true), feedJson(2, "CALENDAR", 7, true),
                      feedJson(3, "CALENDAR", 8, true)})));
  auto controller = loadController();
  answer(u"DELETE /api/v1/calendar/feeds/1"_s, ok({{"revoked", true}}));
  answer(u"DELETE /api/v1/calendar/feeds/2"_s, refusal(500, "INTERNAL"));
  answer(u"GET /api/v1/calendar/feeds"_s,
         ok(listJson({feedJson(2, "CALENDAR", 7, false), feedJson(3, "CALENDAR", 8, false)})));
  EXPECT_THROW(run(controller->resetAll()), CalendarException);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar/feeds/3"_s), 0);
  EXPECT_EQ(ids(), (QList<qint64>{2, 3}));
  EXPECT_FALSE(hasFeedLinks(container_->read(feedSubscriptionsControllerProvider).valueOrNull()->first()))
      << "the emptied list has no links to carry over";
}

TEST_F(CalendarSyncTest, RowsClaimSubscriptionsAndLeaveTheRestUnderOther) {
  startWith(QList<Calendar>{calendar(7, u"Sunday service"_s, u"WORKSPACE"_s),
                            calendar(8, u"Choir"_s, u"MINISTRY"_s), calendar(9, u"Old"_s, u"GROUP"_s, true)});
  answer(u"GET /api/v1/calendar/feeds"_s,
         ok(listJson({feedJson(1, "CALENDAR", 7, true), feedJson(2, "CALENDAR", 7, true, "Sunday service"),
                      feedJson(3, "CALENDAR", 9, false, "Old")})));
  auto* screen = place(new CalendarSyncScreen(*container_));
  (void)screen;
  EXPECT_TRUE(find(u"calendar-feed-subscribe-all"_s));
  EXPECT_TRUE(find(u"calendar-feed-actions-7"_s));
  EXPECT_TRUE(find(u"calendar-feed-subscribe-8"_s));
  EXPECT_FALSE(find(u"calendar-feed-row-9"_s)) << "archived calendars get no row of their own";
  EXPECT_TRUE(find(u"calendar-feed-row-sub-2"_s)) << "a second subscription of one calendar";
  auto* orphan = find<CalendarFeedRow>(u"calendar-feed-row-sub-3"_s);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->data().title, u"Old"_s);
  EXPECT_EQ(orphan->statusText(), u"Subscribed · link unavailable — reset it"_s);
  EXPECT_TRUE(find(u"calendar-feed-revoke-all"_s));
}

TEST_F(CalendarSyncTest, FailedUnsubscribeOnScreenPutsTheRowBackWithTheReason) {
  startWith(QList<Calendar>{calendar(7, u"Sunday service"_s, u"WORKSPACE"_s)});
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({feedJson(1, "CALENDAR", 7, true)})));
  answer(u"DELETE /api/v1/calendar/feeds/1"_s, refusal(403, "FORBIDDEN", "Not your link"));
  place(new CalendarSyncScreen(*container_));
  click(u"calendar-feed-actions-7"_s);
  EXPECT_TRUE(find(u"calendar-feed-menu-copy-7"_s));
  click(u"calendar-feed-menu-unsubscribe-7"_s);
  click(u"calendar-feed-confirm"_s);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar/feeds/1"_s), 1);
  EXPECT_TRUE(find(u"calendar-feed-actions-7"_s)) << "the subscription is back";
  auto* error = find<QWidget>(u"calendar-feed-error-7"_s);
  ASSERT_TRUE(error);
  EXPECT_FALSE(find(u"calendar-feed-busy-7"_s));
}

// The feed's action sheet is a menu to the keyboard: opened from its button it starts on its first row, Down
// and Up walk the rows round (Cancel last), Escape closes it and gives the keyboard back to the button, and
// Return chooses the row it is on.
TEST_F(CalendarSyncTest, TheFeedsActionSheetIsWalkedAndChosenByItsKeys) {
  startWith(QList<Calendar>{calendar(7, u"Sunday service"_s, u"WORKSPACE"_s)});
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({feedJson(1, "CALENDAR", 7, true)})));
  place(new CalendarSyncScreen(*container_));
  QWidget* button = find(u"calendar-feed-actions-7"_s);
  ASSERT_TRUE(button);
  const auto focused = [] {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  };
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Return);
  settle();
  ASSERT_TRUE(find(u"calendar-feed-menu-copy-7"_s));
  EXPECT_EQ(focused(), u"calendar-feed-menu-copy-7"_s)
      << "opened from the keyboard, it starts on its first row";
  const struct {
    Qt::Key key;
    const char* lands;
  } steps[] = {
      {Qt::Key_Down, "calendar-feed-menu-reset-7"}, {Qt::Key_Down, "calendar-feed-menu-unsubscribe-7"},
      {Qt::Key_Down, "calendar-feed-cancel"},       {Qt::Key_Down, "calendar-feed-menu-copy-7"},
      {Qt::Key_Up, "calendar-feed-cancel"},         {Qt::Key_Home, "calendar-feed-menu-copy-7"},
      {Qt::Key_End, "calendar-feed-cancel"},        {Qt::Key_Up, "calendar-feed-menu-unsubscribe-7"}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(focused(), QString::fromLatin1(step.lands)) << QTest::toString(step.key);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  clock_.advance(std::chrono::seconds(1));  // the sheet slides away
  settle();
  EXPECT_FALSE(find(u"calendar-feed-menu-copy-7"_s)) << "Escape closes the sheet";
  EXPECT_EQ(QApplication::focusWidget(), button) << "and gives the keyboard back to its button";
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/calendar/feeds/1"_s), 0);

  QTest::keyClick(button, Qt::Key_Return);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(focused(), u"calendar-feed-menu-unsubscribe-7"_s);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  clock_.advance(std::chrono::seconds(1));
  settle();
  EXPECT_FALSE(find(u"calendar-feed-menu-copy-7"_s));
  EXPECT_TRUE(find(u"calendar-feed-confirm"_s)) << "Return chose Unsubscribe, which asks first";
}

TEST_F(CalendarSyncTest, SubscribeOpensTheShareSheetAndCopiesTheFeedAddress) {
  startWith(QList<Calendar>{});
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({})));
  answer(u"POST /api/v1/calendar/feeds"_s, ok(feedJson(3, "ALL", {}, true)));
  place(new CalendarSyncScreen(*container_));
  EXPECT_FALSE(find(u"calendar-feed-revoke-all"_s)) << "nothing to revoke";
  click(u"calendar-feed-subscribe-all"_s);
  ASSERT_TRUE(find(u"calendar-feed-google"_s));
  click(u"calendar-feed-copy"_s);
  EXPECT_EQ(clipboard_->text, u"https://feeds.test/f/3.ics?t=a&x=1"_s);
  EXPECT_EQ(shownToast(), u"Link copied"_s);
  EXPECT_TRUE(find(u"calendar-feed-actions-all"_s));
}

TEST_F(CalendarSyncTest, LoadFailureShowsRetry) {
  startWith();
  answer(u"GET /api/v1/calendar/feeds"_s, refusal(500, "INTERNAL"));
  place(new CalendarSyncScreen(*container_));
  ASSERT_TRUE(find(u"calendar-feed-retry"_s));
  answer(u"GET /api/v1/calendar/feeds"_s, ok(listJson({})));
  click(u"calendar-feed-retry"_s);
  EXPECT_TRUE(find(u"calendar-feed-subscribe-all"_s));
}

}  // namespace
}  // namespace halvoren
