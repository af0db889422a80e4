// The events module over a scripted server: the list's rows by tab, the segmented bar only with past events,
// the failure and empty states, opening an event on a narrow window and in the two-pane layout, the lone
// event opened once, and the church tab's key event banner.

#include "app/features/events/presentation/module/events_master_detail_pane.h"
#include "app/features/events/presentation/module/events_module_screen.h"
#include "app/features/events/presentation/module/key_event_banner_slot.h"

#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/presentation/page/event_page_screen.h"
#include "app/features/events/presentation/page/events_screen_testing.h"
#include "app/features/events/presentation/widgets/event_row.h"
#include "app/features/events/presentation/widgets/key_event_home_banner.h"

#include <gtest/gtest.h>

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
  QList<qint64> rowIds() {
    QList<qint64> ids;
    for (EventRow* row : window_->findChildren<EventRow*>())
      if (row->isVisibleTo(window_.get())) ids.append(row->event().id);
    return ids;
  }
};

TEST_F(EventsModuleTest, UpcomingThenPastEachInItsOrder) {
  serveEvents(kMixed);
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_EQ(rowIds(), (QList<qint64>{2, 1}));
  ASSERT_TRUE(shown(u"events-segment-bar"_s));
  click(u"events-segment-past"_s);
  EXPECT_EQ(rowIds(), (QList<qint64>{3, 4}));
}

TEST_F(EventsModuleTest, TheBarShowsOnlyWithPastEventsAndPastAloneOpensOnPast) {
  serveEvents({kMixed[0]});
  startModule();
  place(new EventsModuleScreen(*container_, {}));
  EXPECT_FALSE(shown(u"events-segment-bar"_s));
  EXPECT_EQ(rowIds(), QList<qint64>{1});
  stop();
  serveEvents({kMixed[2], kMixed[3]});
  startModule();
  auto* screen = place(new EventsModuleScreen(*container_, {}));
  EXPECT_TRUE(shown(u"events-segment-bar"_s));
  EXPECT_EQ(screen->tab(), EventsModuleTab::past);
  EXPECT_EQ(rowIds(), (QList<qint64>{3, 4}));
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
  click(u"event-row-1"_s);
  EXPECT_EQ(topLocation(), u"/events/1"_s);
  stop();
  startModule(QSize(1280, 800));
  auto* pane = place(new EventsMasterDetailPane(*container_));
  ASSERT_TRUE(pane->showsPanes());
  EXPECT_TRUE(shown(u"events-pane-empty"_s));
  click(u"event-row-1"_s);
  EXPECT_EQ(topLocation(), u"/home"_s) << "the wide layout keeps the app where it is";
  EXPECT_TRUE(shown(u"events-pane-1"_s));
  EXPECT_TRUE(shown(u"event-page-1"_s));
  click(u"event-row-2"_s);
  EXPECT_FALSE(shown(u"events-pane-1"_s));
  EXPECT_TRUE(shown(u"event-page-2"_s));
  QList<bool> reported;
  pane->setOnCollapsedChanged([&](bool collapsed) { reported.append(collapsed); });
  pane->toggleCollapsed();
  pane->clear();
  settle();
  EXPECT_EQ(reported, (QList<bool>{true, false}));
  EXPECT_FALSE(pane->collapsed());
  EXPECT_TRUE(shown(u"events-pane-empty"_s));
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

TEST_F(EventsModuleTest, WithoutTheModuleThereIsNoKeyEventAndNoRequest) {
  serveEvents({{.id = 8, .startsOn = "2026-06-09", .endsOn = "2026-06-11", .key = true}});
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
