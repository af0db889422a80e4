// The events module over a scripted server: the list's rows by tab, the segmented bar only with past events,
// the failure and empty states, opening an event on a narrow window, from the keyboard and in the two-pane
// layout, the rows' logos, each tab's scroll position, the lone event opened once, and the church tab's key
// event banner.

#include "app/features/events/presentation/module/events_master_detail_pane.h"
#include "app/features/events/presentation/module/events_module_screen.h"
#include "app/features/events/presentation/module/key_event_banner_slot.h"

#include "app/core/auth/media_urls.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/presentation/page/event_page_screen.h"
#include "app/features/events/presentation/page/events_screen_testing.h"
#include "app/features/events/presentation/widgets/event_logo_thumb.h"
#include "app/features/events/presentation/widgets/event_row.h"
#include "app/features/events/presentation/widgets/key_event_home_banner.h"

#include "foundation/testing/tab_walk.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::EventSpec;

const std::vector<EventSpec> kMixed = {
    {.id = 1, .title = "Retreat", .startsOn = "2026-06-12", .endsOn = "2026-06-14"},
    {.id = 2, .title = "Choir day", .startsOn = "2026-06-09", .endsOn = "2026-06-10"},  // ends today
    {.id = 3, .title = "Spring fair", .startsOn = "2026-05-02", .endsOn = "2026-05-02"},
    {.id = 4, .title = "Easter", .startsOn = "2026-04-05", .endsOn = "2026-04-05"},
};

class EventsModuleTest : public testing::EventsScreenFixture {
 protected:
  void startModule(QSize size = QSize(420, 900), std::vector<foundation::Override> extra = {}) {
    setNow("2026-06-10T12:00:00");
    extra.push_back(routerOverride({"/home", "/events/:eventId"}));
    startEvents(size, std::move(extra));
  }
  // The events of the shown list's rows, top to bottom.
  QList<qint64> rowIds() {
    QList<qint64> ids;
    VirtualListView* list = halvoren::testing::shownList(*window_, u"events-list"_s);
    if (!list) return ids;
    for (const FormCardRows::Row& row : static_cast<FormCardRows*>(list->model())->rows())
      ids.append(row.key.sliced(u"event-row-"_s.size()).toLongLong());
    return ids;
  }
  const FormCardRows::Row* shownRow(qint64 id) {
    VirtualListView* list = halvoren::testing::shownList(*window_, u"events-list"_s);
    return list ? static_cast<FormCardRows*>(list->model())->rowOfKey(eventRowKey(id)) : nullptr;
  }
  void clickRow(qint64 id) {
    halvoren::testing::clickListRow(*window_, u"events-list"_s, eventRowKey(id));
    settle();
  }
};

TEST_F(EventsModuleTest, UpcomingThenPastEachInItsOrder) {
  serveEvents(kMixed);
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_EQ(rowIds(), (QList<qint64>{2, 1}));
  // A reader hears which list it is in, the half of it too.
  const auto listName = [this] {
    VirtualListView* list = halvoren::testing::shownList(*window_, u"events-list"_s);
    return list ? QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name) : QString();
  };
  EXPECT_EQ(listName(), u"Events, Upcoming"_s);
  ASSERT_TRUE(shown(u"events-segment-bar"_s));
  click(u"events-segment-past"_s);
  EXPECT_EQ(rowIds(), (QList<qint64>{3, 4}));
  EXPECT_EQ(listName(), u"Events, Past"_s);
}

TEST_F(EventsModuleTest, TheBarShowsOnlyWithPastEventsAndPastAloneOpensOnPast) {
  serveEvents({kMixed[0]});
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_FALSE(shown(u"events-segment-bar"_s));
  EXPECT_EQ(rowIds(), QList<qint64>{1});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(halvoren::testing::shownList(*window_, u"events-list"_s))
                ->text(QAccessible::Name),
            u"Events"_s)
      << "without the bar, the list is the screen's";
  stop();
  serveEvents({kMixed[2], kMixed[3]});
  startModule();
  auto* screen = place(new EventsModuleScreen(*container_, {}));
  EXPECT_TRUE(shown(u"events-segment-bar"_s));
  EXPECT_EQ(screen->tab(), EventsModuleTab::past);
  EXPECT_EQ(rowIds(), (QList<qint64>{3, 4}));
}

// The Upcoming / Past switch comes once the list holds a past event, after the screen joined its window: Tab
// reaches it after the control before the screen (the rail) and before the list, as it is read, and
// Shift+Tab walks the same stops back.
TEST_F(EventsModuleTest, TabReachesTheUpcomingPastSwitchBeforeTheList) {
  serveEvents(kMixed);
  startModule();
  auto* rail = new QPushButton(u"Rail"_s, window_.get());
  rail->setObjectName(u"rail"_s);
  rail->show();
  place(new EventsModuleScreen(*container_, {}));
  ASSERT_TRUE(shown(u"events-segment-bar"_s));
  QApplication::setActiveWindow(window_.get());
  settle();

  const QStringList readingOrder = {u"events-segment-upcoming"_s, u"events-segment-past"_s, u"events-list"_s};
  const QStringList walked = foundation::testing::tabWalk(rail);
  EXPECT_EQ(foundation::testing::walkedAmong(walked, readingOrder), readingOrder)
      << walked.join(u", "_s).toStdString();
  QStringList back = foundation::testing::tabWalk(rail, false);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
}

TEST_F(EventsModuleTest, EmptyAndFailedListsSayWhatIsWrong) {
  serveEvents({});
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_EQ(find<KitLabel>(u"events-empty-title"_s)->text(), u"No events yet"_s);
  stop();
  answer(u"GET /api/v1/events"_s, refusal(500, "INTERNAL"));
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_EQ(find<KitLabel>(u"events-list-error"_s)->text(), u"Couldn't load events"_s);
  serveEvents({kMixed[0]});
  click(u"events-list-error-retry"_s);
  EXPECT_EQ(rowIds(), QList<qint64>{1});
}

TEST_F(EventsModuleTest, ANarrowRowPushesThePageAndAWideOneOpensItBeside) {
  serveEvents(kMixed);
  startModule();
  place(new EventsMasterDetailPane(*container_));
  clickRow(1);
  EXPECT_EQ(topLocation(), u"/events/1"_s);
  stop();
  startModule(QSize(1280, 800));
  auto* pane = place(new EventsMasterDetailPane(*container_));
  ASSERT_TRUE(pane->showsPanes());
  EXPECT_TRUE(shown(u"events-pane-empty"_s));
  clickRow(1);
  EXPECT_EQ(topLocation(), u"/home"_s) << "the wide layout keeps the app where it is";
  EXPECT_TRUE(shown(u"events-pane-1"_s));
  EXPECT_TRUE(shown(u"event-page-1"_s));
  ASSERT_TRUE(shownRow(1));
  EXPECT_TRUE(shownRow(1)->selected);
  clickRow(2);
  EXPECT_FALSE(shown(u"events-pane-1"_s));
  EXPECT_TRUE(shown(u"event-page-2"_s));
  EXPECT_FALSE(shownRow(1)->selected);
  EXPECT_TRUE(shownRow(2)->selected) << "the tint follows the event beside the list";
  QList<bool> reported;
  pane->setOnCollapsedChanged([&](bool collapsed) { reported.append(collapsed); });
  pane->toggleCollapsed();
  pane->clear();
  settle();
  EXPECT_EQ(reported, (QList<bool>{true, false}));
  EXPECT_FALSE(pane->collapsed());
  EXPECT_TRUE(shown(u"events-pane-empty"_s));
}

TEST_F(EventsModuleTest, TheKeysMoveBetweenTheRowsAndReturnOpensTheFocusedOne) {
  serveEvents(kMixed);
  startModule();
  auto* screen = place(new EventsModuleScreen(*container_, {}));
  VirtualListView* list = screen->listView();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(screen->rows()->focusKey(), eventRowKey(1));
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(screen->rows()->focusKey(), eventRowKey(2));
  QTest::keyClick(list, Qt::Key_Return);
  settle();
  EXPECT_EQ(topLocation(), u"/events/2"_s);
}

// A row shows the logo of an event media key, asked for once as the 96 px thumbnail; a logo elsewhere shows
// none.
TEST_F(EventsModuleTest, ARowShowsItsEventsLogoFromTheThumbnail) {
  serveEvents({{.id = 1, .startsOn = "2026-06-12", .logoKey = "events/1/9/logo.jpg"},
               {.id = 2, .startsOn = "2026-06-13", .logoKey = "https://elsewhere.test/logo.jpg"}});
  startModule();
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(window_.get(), images);
  place(new EventsModuleScreen(*container_, {}));
  ASSERT_TRUE(shownRow(1) && shownRow(2));
  ASSERT_TRUE(shownRow(1)->picture.has_value());
  EXPECT_FALSE(shownRow(2)->picture.has_value());
  const std::optional<QString> thumb = eventMediaThumbUrl(u"events/1/9/logo.jpg"_s, 96, images->urlBases());
  ASSERT_TRUE(thumb);
  EXPECT_EQ(images->requested, QStringList{*thumb});
  EXPECT_EQ(images->cacheKeys, QStringList{u"event:1:9:logo.jpg:96"_s});
  images->arrive(*thumb, Qt::red);  // no load is left waiting when the test ends
  settle();
}

TEST_F(EventsModuleTest, EachTabKeepsWhereItWasScrolledTo) {
  std::vector<EventSpec> events;
  static const char* upcoming[] = {"2026-06-11", "2026-06-12", "2026-06-13", "2026-06-14", "2026-06-15",
                                   "2026-06-16", "2026-06-17", "2026-06-18", "2026-06-19", "2026-06-20",
                                   "2026-06-21", "2026-06-22", "2026-06-23", "2026-06-24", "2026-06-25"};
  static const char* past[] = {"2026-05-01", "2026-05-02", "2026-05-03", "2026-05-04", "2026-05-05",
                               "2026-05-06", "2026-05-07", "2026-05-08", "2026-05-09", "2026-05-10",
                               "2026-05-11", "2026-05-12", "2026-05-13", "2026-05-14", "2026-05-15"};
  for (int i = 0; i < 15; ++i) {
    events.push_back({.id = 100 + i, .startsOn = upcoming[i]});
    events.push_back({.id = 200 + i, .startsOn = past[i]});
  }
  serveEvents(events);
  startModule(QSize(420, 500));
  auto* screen = place(new EventsModuleScreen(*container_, {}));
  ASSERT_EQ(rowIds().size(), 15);
  halvoren::testing::scrollListToEnd(*window_, u"events-list"_s);
  settle();
  const double upcomingEnd = screen->listView()->scrollOffset();
  ASSERT_GT(upcomingEnd, 0);
  click(u"events-segment-past"_s);
  EXPECT_EQ(rowIds().value(0), 214);
  EXPECT_EQ(screen->listView()->scrollOffset(), 0) << "the other tab starts at its top";
  click(u"events-segment-upcoming"_s);
  EXPECT_EQ(rowIds().value(0), 100);
  EXPECT_EQ(screen->listView()->scrollOffset(), upcomingEnd);
}

TEST_F(EventsModuleTest, ALoneEventOpensOnceForThePanesLife) {
  serveEvents({kMixed[0]});
  startModule();
  place(new EventsMasterDetailPane(*container_));
  EXPECT_EQ(topLocation(), u"/events/1"_s);
  router_->go(u"/home"_s);
  settle();
  EXPECT_EQ(topLocation(), u"/home"_s) << "coming back does not open it again";
  stop();
  startModule(QSize(1280, 800));
  auto* pane = place(new EventsMasterDetailPane(*container_));
  ASSERT_TRUE(pane->selected().has_value());
  EXPECT_EQ(pane->selected()->id, 1);
  pane->clear();
  settle();
  EXPECT_FALSE(pane->selected().has_value()) << "clearing the pane does not select it again";
}

TEST_F(EventsModuleTest, TheChurchBannerFollowsTheRunningKeyEventAndOpensItsPage) {
  serveEvents(
      {{.id = 8, .title = "Conference", .startsOn = "2026-06-09", .endsOn = "2026-06-11", .key = true},
       {.id = 9, .title = "Later", .startsOn = "2026-07-01", .key = true}});
  startModule(
      QSize(420, 900),
      {isWireModulePresentProvider.overrideWith([](foundation::Ref&, const QString&) { return true; })});
  int changes = 0;
  QWidget* host = place(new QWidget);
  auto* slot = new KeyEventBannerSlot(
      *container_, [&] { ++changes; }, host);
  settle();
  ASSERT_NE(slot->banner(), nullptr);
  EXPECT_TRUE(slot->isVisible());
  EXPECT_GE(changes, 1);
  EXPECT_EQ(find<KitLabel>(u"home-key-event-title"_s)->text(), u"Conference"_s);
  EXPECT_EQ(slot->banner()->accessibleName(), u"Open the event programme"_s);
  click(u"home-key-event-banner"_s);
  EXPECT_EQ(topLocation(), u"/events/8"_s);
  // Going home from it leaves the banner where it is.
  container_->read(keyEventWentHomeProvider.notifier())->markWentHome(8);
  settle();
  EXPECT_TRUE(slot->isVisible());
}

// The church tab builds its banners before it places them in the page: the banner is shown once away from the
// window, then in it, and paints the event's logo from the 96 px thumbnail there.
TEST_F(EventsModuleTest, TheChurchBannerPaintsTheKeyEventsLogo) {
  serveEvents({{.id = 8,
                .title = "Conference",
                .startsOn = "2026-06-09",
                .endsOn = "2026-06-11",
                .key = true,
                .logoKey = "events/8/0/logo.png"}});
  startModule(
      QSize(420, 900),
      {isWireModulePresentProvider.overrideWith([](foundation::Ref&, const QString&) { return true; })});
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(window_.get(), images);
  auto* banners = new QWidget;
  auto* slot = new KeyEventBannerSlot(*container_, {}, banners);
  (new QVBoxLayout(banners))->addWidget(slot);
  settle();
  banners->show();
  settle();
  place(banners);
  auto* logo = find<EventLogoThumb>(u"home-key-event-logo"_s);
  ASSERT_NE(logo, nullptr);
  const std::optional<QString> thumb = eventMediaThumbUrl(u"events/8/0/logo.png"_s, 96, images->urlBases());
  ASSERT_TRUE(thumb);
  ASSERT_EQ(images->requested, QStringList{*thumb}) << "the banner never asked for its logo";
  images->arrive(*thumb, Qt::red);
  settle();
  EXPECT_TRUE(logo->hasImage());
  const QImage painted = logo->grab().toImage();
  EXPECT_EQ(painted.pixelColor(painted.rect().center()), QColor(Qt::red)) << "the placeholder still shows";
}

TEST_F(EventsModuleTest, WithoutTheModuleThereIsNoKeyEventAndNoRequest) {
  serveEvents({{.id = 8, .startsOn = "2026-06-09", .endsOn = "2026-06-11", .key = true}});
  // Ready so that a wrongful request would show its key event; the test holds that none is made.
  serve(u"GET /api/v1/events"_s, server_.answers.value(u"GET /api/v1/events"_s));
  startModule();  // the membership is unknown: the module counts as absent
  QWidget* host = place(new QWidget);
  auto* slot = new KeyEventBannerSlot(*container_, {}, host);
  settle();
  EXPECT_FALSE(slot->isVisibleTo(host));
  EXPECT_EQ(slot->banner(), nullptr);
  EXPECT_EQ(hitsOf(u"GET /api/v1/events"_s), 0);
}

}  // namespace
}  // namespace halvoren
