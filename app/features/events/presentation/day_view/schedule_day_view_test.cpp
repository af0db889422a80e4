#include "app/features/events/presentation/day_view/schedule_day_view.h"
#include "app/features/events/domain/schedule/schedule_test_support.h"
#include "app/features/events/presentation/day_view/schedule_now_line.h"
#include "app/features/events/presentation/day_view/schedule_page_bars.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/features/events/presentation/day_view/schedule_session_row.h"
#include "app/features/events/presentation/day_view/seminar_card.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/data/events_repository.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/time/time_testing.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::at;
using testing::registration;
using testing::session;
using testing::SessionRow;

constexpr qint64 kEventId = 42;

bool inside(const QWidget* w, const QWidget* ancestor) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (p == ancestor) return true;
  }
  return false;
}

class ScheduleDayViewTest : public testing::ScreenFixture {
 protected:
  void open(QSize size = QSize(420, 700), const char* locale = "en") {
    start({eventsRepositoryProvider.overrideWithValue(std::make_shared<EventsRepository>(server_.client()))},
          size, QLocale(QString::fromLatin1(locale)));
    setWidgetClock(window_.get(), &clock_);
    area_ = new QScrollArea;
    area_->setWidgetResizable(true);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    view_ = new ScheduleDayView(*container_, kEventId, page);
    view_->setOnOpenSession([this](const EventSession& s) { opened_.append(s.id); });
    view_->setOnToggleExpanded([this](qint64 slotId) {
      if (!input_.expandedSlots.remove(slotId)) input_.expandedSlots.insert(slotId);
      view_->setInput(input_);
    });
    column->addWidget(view_);
    column->addStretch(1);
    area_->setWidget(page);
    place(area_);
  }

  void show(QList<EventSession> sessions, const QString& now, bool isToday = true,
            std::optional<EventMySchedule> mine = std::nullopt) {
    input_.day = {at(u"00:00"_s)};
    input_.schedule.sessions = sessions;
    input_.entries = scheduleEntries(sessions);
    input_.mySchedule = mine;
    input_.myScheduleLoaded = mine.has_value();
    input_.now = at(now);
    input_.isToday = isToday;
    input_.conflictIds = conflictingRegistrationIds(mine ? &*mine : nullptr);
    view_->setInput(input_);
    settle();
  }

  ScheduleSessionRow* row(qint64 id) {
    return find<ScheduleSessionRow>(u"event-session-row-"_s + QString::number(id));
  }
  SeminarCard* card(qint64 id) { return find<SeminarCard>(u"event-seminar-card-"_s + QString::number(id)); }

  static QList<EventSession> fiveSingles() {
    return {session({1, u"09:00"_s, u"10:00"_s}), session({2, u"10:00"_s, u"11:00"_s}),
            session({3, u"11:00"_s, u"12:00"_s}), session({4, u"12:00"_s, u"13:00"_s}),
            session({5, u"13:00"_s, u"14:00"_s})};
  }
  static QList<EventSession> slotOfFour() {
    QList<EventSession> sessions;
    for (qint64 id : {11, 12, 13, 14}) sessions.append(session({id, u"15:00"_s, u"16:00"_s, true}));
    return sessions;
  }

  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
  QScrollArea* area_ = nullptr;
  ScheduleDayView* view_ = nullptr;
  ScheduleDayView::Input input_;
  QList<qint64> opened_;
};

TEST_F(ScheduleDayViewTest, TodayTintsWhatIsOverAndCrossesTheRunningEntry) {
  open();
  show(fiveSingles(), u"11:15"_s);
  QWidget* past = find(u"event-schedule-past-fill"_s);
  ASSERT_NE(past, nullptr);
  EXPECT_TRUE(inside(row(1), past));
  EXPECT_TRUE(inside(row(2), past));
  EXPECT_FALSE(inside(row(3), past));
  EXPECT_FALSE(inside(row(4), past));
  ASSERT_NE(view_->nowLine(), nullptr);
  EXPECT_TRUE(inside(view_->nowLine(), row(3)->parentWidget()->parentWidget()));
  EXPECT_EQ(view_->nowLine()->timeText(), u"11:15"_s);
  // Row 3 is crossed at a quarter of its height.
  QWidget* card = row(3)->parentWidget();
  EXPECT_NEAR(view_->nowLine()->geometry().center().y(), card->geometry().top() + card->height() * 0.25, 8);

  const std::tuple<qint64, ScheduleTimeState> states[] = {
      {1, ScheduleTimeState::past}, {3, ScheduleTimeState::current}, {4, ScheduleTimeState::upcoming}};
  for (const auto& [id, state] : states) EXPECT_EQ(row(id)->state().timeState, state) << id;
  EXPECT_TRUE(shown(u"event-session-now-pill-3"_s));
  EXPECT_FALSE(shown(u"event-session-now-pill-4"_s));
}

TEST_F(ScheduleDayViewTest, TheRunningEntrysTintCoversTheTimeGoneAndFollowsTheClock) {
  open();
  show(fiveSingles(), u"11:15"_s);
  QWidget* card = row(3)->parentWidget();
  QWidget* crossed = card->parentWidget();
  ASSERT_EQ(card->geometry().topLeft(), QPoint(0, 0));
  // The crossed block drawn with its tint and line against the card drawn alone.
  const auto tintedAt = [&](double fraction) {
    const QPoint point(card->width() - 20, static_cast<int>(card->height() * fraction));
    return crossed->grab().toImage().pixel(point) != card->grab().toImage().pixel(point);
  };
  EXPECT_TRUE(tintedAt(0.03));
  EXPECT_FALSE(tintedAt(0.45));

  input_.now = at(u"11:45"_s);
  view_->setNow(input_.now, true);
  clock_.advance(400ms);
  settle();
  EXPECT_TRUE(tintedAt(0.45)) << "the tint glided down with the line";
  EXPECT_FALSE(tintedAt(0.97));
}

TEST_F(ScheduleDayViewTest, TheLineStandsFirstOrLastWhenNowIsOutsideTheDay) {
  open();
  show(fiveSingles(), u"08:00"_s);
  EXPECT_EQ(find(u"event-schedule-past-fill"_s), nullptr);
  ASSERT_NE(view_->nowLine(), nullptr);
  EXPECT_LT(view_->nowLine()->mapTo(view_, QPoint()).y(), row(1)->mapTo(view_, QPoint()).y());

  show(fiveSingles(), u"15:00"_s);
  QWidget* past = find(u"event-schedule-past-fill"_s);
  ASSERT_NE(past, nullptr);
  for (qint64 id : {1, 5}) EXPECT_TRUE(inside(row(id), past)) << id;
  EXPECT_GT(view_->nowLine()->mapTo(view_, QPoint()).y(), row(5)->mapTo(view_, QPoint()).y());
}

TEST_F(ScheduleDayViewTest, AnotherDayHasNoLineNoTintAndEveryRowUpcoming) {
  open();
  show(fiveSingles(), u"+1 11:15"_s, /*isToday=*/false);
  EXPECT_EQ(view_->nowLine(), nullptr);
  EXPECT_EQ(find(u"event-schedule-past-fill"_s), nullptr);
  for (qint64 id = 1; id <= 5; ++id) EXPECT_EQ(row(id)->state().timeState, ScheduleTimeState::upcoming) << id;
  EXPECT_EQ(area_->verticalScrollBar()->value(), 0);
}

TEST_F(ScheduleDayViewTest, AnEmptyDaySaysSo) {
  open();
  show({}, u"10:00"_s);
  EXPECT_TRUE(shown(u"event-schedule-day-empty"_s));
}

TEST_F(ScheduleDayViewTest, TappingARowOpensItsSession) {
  open();
  show(fiveSingles(), u"08:00"_s);
  click(u"event-session-row-4"_s);
  EXPECT_EQ(opened_, QList<qint64>{4});
}

TEST_F(ScheduleDayViewTest, TheMinuteTickMovesTheLineAndKeepsTheRowsThatDidNotChange) {
  open();
  show(fiveSingles(), u"11:15"_s);
  ScheduleSessionRow* first = row(1);
  ScheduleSessionRow* running = row(3);
  view_->setNow(at(u"11:45"_s), true);
  clock_.advance(300ms);
  settle();
  EXPECT_EQ(row(1), first) << "a tick inside the same entry rebuilt the day";
  EXPECT_EQ(row(3), running);
  EXPECT_EQ(view_->nowLine()->timeText(), u"11:45"_s);
  QWidget* card = running->parentWidget();
  EXPECT_NEAR(view_->nowLine()->geometry().center().y(), card->geometry().top() + card->height() * 0.75, 8);

  view_->setNow(at(u"12:00"_s), true);
  settle();
  EXPECT_TRUE(inside(row(3), find(u"event-schedule-past-fill"_s)));
  EXPECT_EQ(row(3)->state().timeState, ScheduleTimeState::past);
  EXPECT_TRUE(shown(u"event-session-now-pill-4"_s));
}

TEST_F(ScheduleDayViewTest, TheScheduleClockMovesTheLineAtEachMinuteBoundary) {
  open();
  // 11:15:42 on the test day, then the clock of the programme.
  clock_.advance(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(
                     at(u"11:15"_s).microsecondsSinceEpoch() - clock_.now().microsecondsSinceEpoch())) +
                 42s);
  ScheduleClock scheduleClock(sharedClock(), [this] { return clock_.now().toLocal(); });
  show(fiveSingles(), u"11:15"_s);
  const foundation::Subscription ticks = scheduleClock.addListener(
      [this](const foundation::DateTime&, const foundation::DateTime& now) { view_->setNow(now, true); });
  EXPECT_EQ(view_->nowLine()->timeText(), u"11:15"_s);
  clock_.advance(17s);
  settle();
  EXPECT_EQ(view_->nowLine()->timeText(), u"11:15"_s) << "moved before the minute was over";
  clock_.advance(1s);
  settle();
  EXPECT_EQ(view_->nowLine()->timeText(), u"11:16"_s);
  clock_.advance(44min);
  settle();
  EXPECT_EQ(view_->nowLine()->timeText(), u"12:00"_s);
  EXPECT_TRUE(shown(u"event-session-now-pill-4"_s));
  EXPECT_FALSE(shown(u"event-session-now-pill-3"_s));
}

TEST_F(ScheduleDayViewTest, TodayScrollsToTheLineOnceAndAgainAfterAnotherDay) {
  open(QSize(420, 300));
  QList<EventSession> many;
  for (int h = 0; h < 14; ++h) {
    many.append(session({100 + h, QStringLiteral("%1:00").arg(8 + h, 2, 10, QChar('0')),
                         QStringLiteral("%1:00").arg(9 + h, 2, 10, QChar('0'))}));
  }
  show(many, u"17:30"_s);
  clock_.advance(400ms);
  settle();
  QScrollBar* bar = area_->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int lineTop = view_->nowLine()->mapTo(area_->widget(), QPoint()).y();
  const int expected =
      std::clamp(static_cast<int>(lineTop - 0.3 * (area_->viewport()->height() - ScheduleNowLine::kHeight)),
                 0, bar->maximum());
  EXPECT_NEAR(bar->value(), expected, 2);
  EXPECT_TRUE(view_->autoScrolled());

  bar->setValue(0);  // by hand
  view_->setNow(at(u"17:31"_s), true);
  clock_.advance(400ms);
  settle();
  EXPECT_EQ(bar->value(), 0) << "a tick undid the user's scroll";

  ScheduleDayView::Input other = input_;
  other.day = {at(u"00:00"_s, 11)};
  other.isToday = false;
  other.entries = {};
  view_->setInput(other);
  clock_.advance(400ms);
  settle();
  view_->setInput(input_);
  clock_.advance(400ms);
  settle();
  EXPECT_GT(bar->value(), 0) << "coming back to today did not scroll to the line";
}

TEST_F(ScheduleDayViewTest, ScrollToEntryReachesASlotAndIgnoresIndicesThatStartNoBlock) {
  open(QSize(420, 300));
  QList<EventSession> sessions = fiveSingles();
  sessions.append(slotOfFour());
  show(sessions, u"+1 08:00"_s, /*isToday=*/false);
  ASSERT_EQ(view_->blocks().size(), 2);
  view_->scrollToEntry(3);  // inside the card of singles
  clock_.advance(400ms);
  EXPECT_EQ(area_->verticalScrollBar()->value(), 0);
  view_->scrollToEntry(5);  // the slot
  clock_.advance(400ms);
  EXPECT_GT(area_->verticalScrollBar()->value(), 0);
}

TEST_F(ScheduleDayViewTest, ALongDayBringsFarBlocksBackWhenScrolledTo) {
  open(QSize(420, 300));
  QList<EventSession> sessions;
  for (int slot = 0; slot < 12; ++slot) {
    const QString from = QStringLiteral("%1:00").arg(8 + slot, 2, 10, QChar('0'));
    const QString to = QStringLiteral("%1:45").arg(8 + slot, 2, 10, QChar('0'));
    for (int track = 0; track < 3; ++track)
      sessions.append(session({100 + slot * 10 + track, from, to, slot % 2 == 0}));
  }
  show(sessions, u"+1 08:00"_s, false);
  const int lastSlot = static_cast<int>(view_->blocks().size()) - 2;  // the last choice slot
  ASSERT_TRUE(view_->blocks()[lastSlot].choice);
  const qint64 slotId = input_.entries[view_->blocks()[lastSlot].firstIndex].id();
  EXPECT_FALSE(shown(u"event-seminar-card-"_s + QString::number(slotId)));
  view_->scrollToEntry(view_->blocks()[lastSlot].firstIndex);
  clock_.advance(400ms);
  settle();
  EXPECT_GT(area_->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(shown(u"event-seminar-card-"_s + QString::number(slotId)));
  click(u"event-seminar-card-"_s + QString::number(slotId));
  EXPECT_EQ(opened_, QList<qint64>{slotId});
}

TEST_F(ScheduleDayViewTest, ASlotWithOnePickShowsItAsARowAndFoldsTheOthers) {
  open();
  const QList<EventSession> sessions = slotOfFour();
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(13)}));
  ASSERT_NE(row(13), nullptr);
  EXPECT_TRUE(row(13)->state().registered);
  EXPECT_TRUE(row(13)->state().showSeats);
  EXPECT_EQ(card(11), nullptr);
  auto* more = find(u"event-schedule-slot-more-11"_s);
  ASSERT_NE(more, nullptr);
  click(u"event-schedule-slot-more-11"_s);
  for (qint64 id : {11, 12, 14}) {
    ASSERT_NE(card(id), nullptr) << id;
    EXPECT_EQ(card(id)->actionText(), u"Pick this instead"_s) << id;
  }
  EXPECT_EQ(card(13), nullptr);
}

// Opened by keyboard, the folded seminars of a slot are read by what their buttons say, and the keyboard stays
// on the button that unfolded them as the slot is built again, and again as it folds them, never thrown to
// another control of the page; the button reads whether it has unfolded them.
TEST_F(ScheduleDayViewTest, UnfoldingASlotByKeyboardKeepsTheKeyboardAndNamesEveryButton) {
  open();
  const QList<EventSession> sessions = slotOfFour();
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(13)}));
  const QString more = u"event-schedule-slot-more-11"_s;
  ASSERT_NE(find(more), nullptr);
  find(more)->setFocus(Qt::TabFocusReason);
  const auto readExpanded = [](QWidget* button) -> std::optional<bool> {
    QAccessibleInterface* read = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    if (!read || !read->state().expandable) return std::nullopt;
    EXPECT_NE(bool(read->state().expanded), bool(read->state().collapsed)) << "read as both or neither";
    return bool(read->state().expanded);
  };
  EXPECT_EQ(readExpanded(find(more)), std::optional<bool>(false)) << "folded, not read as such";
  for (const auto& [what, expanded] : {std::pair{"unfolded", true}, std::pair{"folded again", false}}) {
    SCOPED_TRACE(what);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), more) << "the keyboard left the button it pressed";
    EXPECT_EQ(readExpanded(focused), std::optional<bool>(expanded)) << "the button does not read it";
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  ASSERT_NE(card(11), nullptr) << "the slot did not unfold";
  QWidget* pick = find(u"event-seminar-card-cta-11"_s);
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(pick)->text(QAccessible::Name), u"Pick this instead"_s);
  EXPECT_EQ(testing::badlyReadControls(view_), QStringList());
}

TEST_F(ScheduleDayViewTest, ASlotWithoutAPickOffersEveryOpenSeminar) {
  open();
  QList<EventSession> sessions = slotOfFour();
  sessions[1].seatsLeft = 0;
  sessions[2].registrationOpen = false;
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule({}, {}));
  EXPECT_EQ(card(11)->actionText(), u"Sign up"_s);
  EXPECT_EQ(card(12)->actionText(), u"No seats left"_s);
  EXPECT_EQ(card(13)->actionText(), u"Sign-up is closed"_s);
  EXPECT_TRUE(shown(u"event-seminar-card-cta-11"_s));
  EXPECT_FALSE(shown(u"event-seminar-card-cta-12"_s));
  EXPECT_TRUE(shown(u"event-seminar-card-reason-12"_s));
  EXPECT_EQ(find<SchedulePill>(u"event-schedule-slot-status-11"_s)->label(), u"Pick a seminar"_s);
}

foundation::Json registrationResult(qint64 sessionId, QList<qint64> conflicts = {}) {
  foundation::Json ids = foundation::Json::array();
  for (qint64 id : conflicts) ids.push_back(id);
  return {{"registration",
           {{"sessionId", sessionId}, {"status", "REGISTERED"}, {"registeredAt", "2026-03-01T08:00:00Z"}}},
          {"sessionId", sessionId},
          {"seatsTaken", 3},
          {"conflictingSessionIds", ids}};
}

QString path(qint64 sessionId) {
  return u"/api/v1/events/42/sessions/"_s + QString::number(sessionId) + u"/registration"_s;
}

class PickInsteadTest : public ScheduleDayViewTest {
 protected:
  void openPicked() {
    open();
    const QList<EventSession> sessions = slotOfFour();
    input_.expandedSlots = {11};
    show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(13)}));
  }
  QStringList registrationHits() const {
    QStringList out;
    for (const QString& hit : server_.hits) {
      if (hit.endsWith(u"/registration"_s)) out.append(hit);
    }
    return out;
  }
  AppToast* toast() {
    settle();
    for (auto* t : window_->findChildren<AppToast*>()) {
      if (t->isVisibleTo(window_.get())) return t;
    }
    return nullptr;
  }
};

TEST_F(PickInsteadTest, RegistersTheNewSeminarThenCancelsTheOldPick) {
  openPicked();
  answer(u"POST "_s + path(12), ok(registrationResult(12, {13})));
  answer(u"DELETE "_s + path(13), ok(registrationResult(13)));
  click(u"event-seminar-card-cta-12"_s);
  EXPECT_EQ(registrationHits(), (QStringList{u"POST "_s + path(12), u"DELETE "_s + path(13)}));
  EXPECT_EQ(shownToast(), u"You're signed up: “\u2068Session 12\u2069”"_s)
      << "an overlap with the replaced pick is no overlap";
}

TEST_F(PickInsteadTest, TheKeyboardThatPicksASeminarLandsOnItsPick) {
  open();
  // A talk before the slot, so that the day's first control is not the pick.
  QList<EventSession> sessions = {session({1, u"09:00"_s, u"10:00"_s})};
  sessions.append(slotOfFour());
  input_.expandedSlots = {11};
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(13)}));
  answer(u"POST "_s + path(12), ok(registrationResult(12, {13})));
  answer(u"DELETE "_s + path(13), ok(registrationResult(13)));
  QWidget* pick = find(u"event-seminar-card-cta-12"_s);
  ASSERT_NE(pick, nullptr);
  pick->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), pick);
  QTest::keyClick(pick, Qt::Key_Space);
  settle();
  ASSERT_EQ(registrationHits(), (QStringList{u"POST "_s + path(12), u"DELETE "_s + path(13)}));
  // The member's schedule comes back with the new pick: its card leaves the strip for the slot's picks.
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(12)}));
  ASSERT_NE(row(12), nullptr) << "the pick is not among the slot's picks";
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(focused ? focused->objectName() : u"<none>"_s, u"event-session-row-12"_s)
      << "the keyboard is not on the seminar picked";
}

TEST_F(PickInsteadTest, AFailedCancelWarnsThatBothAreActive) {
  openPicked();
  answer(u"POST "_s + path(12), ok(registrationResult(12)));
  answer(u"DELETE "_s + path(13), refusal(409, "EVENTS.REGISTRATION_CLOSED"));
  click(u"event-seminar-card-cta-12"_s);
  EXPECT_EQ(registrationHits(), (QStringList{u"POST "_s + path(12), u"DELETE "_s + path(13)}));
  AppToast* shownToast = toast();
  ASSERT_NE(shownToast, nullptr);
  EXPECT_EQ(
      shownToast->message(),
      u"Signed up for the new seminar, but the previous sign-up couldn't be cancelled — both are active"_s);
  EXPECT_FALSE(shownToast->hasAction());
}

TEST_F(PickInsteadTest, ARefusedSignUpCancelsNothing) {
  openPicked();
  answer(u"POST "_s + path(12), refusal(409, "EVENTS.SESSION_FULL"));
  click(u"event-seminar-card-cta-12"_s);
  EXPECT_EQ(registrationHits(), QStringList{u"POST "_s + path(12)});
  EXPECT_EQ(shownToast(), u"No seats left"_s);
}

TEST_F(PickInsteadTest, AnOverlapWithAnotherSignUpWarnsAndUndoRestoresTheOldPick) {
  openPicked();
  answer(u"POST "_s + path(12), ok(registrationResult(12, {99})));
  answer(u"DELETE "_s + path(13), ok(registrationResult(13)));
  answer(u"POST "_s + path(13), ok(registrationResult(13)));
  answer(u"DELETE "_s + path(12), ok(registrationResult(12)));
  click(u"event-seminar-card-cta-12"_s);
  AppToast* warning = toast();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->message(), u"Signed up — but it overlaps another of your sign-ups"_s);
  ASSERT_TRUE(warning->hasAction());
  server_.hits.clear();
  foundation::testing::clickCentre(warning->actionButton(), u"undo"_s);
  settle();
  clock_.advance(1s);
  settle();
  EXPECT_EQ(registrationHits(), (QStringList{u"POST "_s + path(13), u"DELETE "_s + path(12)}));
  EXPECT_EQ(toast(), nullptr) << "a successful undo shows nothing";
}

TEST_F(PickInsteadTest, WhileASignUpOfTheSlotRunsItsCardsIgnoreTaps) {
  openPicked();
  server_.delay = 2s;
  answer(u"POST "_s + path(12), ok(registrationResult(12)));
  answer(u"DELETE "_s + path(13), ok(registrationResult(13)));
  // Ready so that a second sign-up taken while the first runs would go through; the test holds none starts.
  serve(u"POST "_s + path(14), ok(registrationResult(14)));
  click(u"event-seminar-card-cta-12"_s);
  EXPECT_EQ(registrationHits().size(), 1);
  click(u"event-seminar-card-cta-14"_s);
  EXPECT_EQ(registrationHits().size(), 1) << "a second sign-up started while the first ran";
  EXPECT_FALSE(row(13)->hasOnTap()) << "the picked row stays tappable while busy";
  for (int i = 0; i < 3; ++i) {
    clock_.advance(3s);
    settle();
  }
  EXPECT_EQ(registrationHits(), (QStringList{u"POST "_s + path(12), u"DELETE "_s + path(13)}));
}

TEST_F(PickInsteadTest, ASlotBuiltAgainWhileASignUpRunsStaysBusy) {
  openPicked();
  server_.delay = 2s;
  answer(u"POST "_s + path(12), ok(registrationResult(12)));
  answer(u"DELETE "_s + path(13), ok(registrationResult(13)));
  // Ready so that a second sign-up taken while the first runs would go through; the test holds none starts.
  serve(u"POST "_s + path(14), ok(registrationResult(14)));
  click(u"event-seminar-card-cta-12"_s);
  // The page feeds the day again (its schedules reloaded): the new slot must know the sign-up still runs.
  input_.conflictIds = {13};
  view_->setInput(input_);
  settle();
  click(u"event-seminar-card-cta-14"_s);
  EXPECT_EQ(registrationHits(), QStringList{u"POST "_s + path(12)});
  EXPECT_FALSE(row(13)->hasOnTap());
  for (int i = 0; i < 3; ++i) {
    clock_.advance(3s);
    settle();
  }
  EXPECT_TRUE(row(13)->hasOnTap()) << "the slot stayed busy after the sign-up ended";
}

TEST(ScheduleDaySummaryText, CountsInBothLanguages) {
  struct Case {
    const char* locale;
    DaySummary summary;
    const char* expected;
  } cases[] = {
      {"en", {1, 0, 0, std::nullopt}, "Your day: 1 item · all picked"},
      {"en", {4, 2, 1, 2}, "Your day: 4 items · 1 slot with no pick"},
      {"ru", {21, 3, 3, 0}, "Ваш день: 21 пункт · 3 слота без выбора"},
      {"ru", {5, 5, 5, 0}, "Ваш день: 5 пунктов · 5 слотов без выбора"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daySummaryText(lookupAppLocalizations(QString::fromLatin1(c.locale)), c.summary),
              QString::fromUtf8(c.expected));
  }
}

TEST_F(ScheduleDayViewTest, TheSummaryBarJumpsOnlyWhenASlotNeedsAPick) {
  open();
  int jumped = -1;
  auto* bar = place(new ScheduleDaySummaryBar({2, 1, 0, std::nullopt}));
  bar->setOnJump([&](int index) { jumped = index; });
  EXPECT_FALSE(bar->hasOnTap());
  bar->setSummary({2, 1, 1, 3});
  click(u"event-schedule-day-summary"_s);
  EXPECT_EQ(jumped, 3);
}

// The programme's controls are read by what they show: a session row and a seminar card by their time, type
// and title, the folded seminars by their count, the day's summary by its line.
TEST_F(ScheduleDayViewTest, TheProgrammesRowsCardsAndBarsAreReadByWhatTheyShow) {
  open();
  QList<EventSession> sessions = slotOfFour();
  sessions.prepend(session({1, u"09:00"_s, u"10:00"_s}));
  show(sessions, u"+1 08:00"_s, false, testing::mySchedule(sessions, {registration(13)}));
  click(u"event-schedule-slot-more-11"_s);
  auto* bar = place(new ScheduleDaySummaryBar({5, 1, 0, std::nullopt}));
  const struct {
    QWidget* control;
    QStringList heard;  // in this order within the name
  } cases[] = {
      {row(1), {u"09:00"_s, u"Session 1"_s}},
      {row(13), {u"15:00"_s, u"Session 13"_s, u"You're signed up"_s}},
      {find(u"event-schedule-slot-status-11"_s), {u"You're signed up"_s}},
      {card(11), {u"Session 11"_s}},
      {find(u"event-schedule-slot-more-11"_s), {u"3 more in parallel"_s}},
      {bar, {u"Your day: 5 items"_s}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.control, nullptr) << c.heard.join(u", "_s).toStdString();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(c.control);
    ASSERT_NE(read, nullptr);
    const QString name = read->text(QAccessible::Name);
    qsizetype from = 0;
    for (const QString& part : c.heard) {
      const qsizetype at = name.indexOf(part, from);
      EXPECT_GE(at, 0) << c.control->objectName().toStdString() << " is read \"" << name.toStdString()
                       << "\", without \"" << part.toStdString() << "\"";
      if (at >= 0) from = at + part.size();
    }
  }
  // Nor does any of them leave out words it shows (the glyph that marks the seminar signed up for says them).
  EXPECT_EQ(testing::unsaidShownWords(window_.get()), QStringList());
}

// A row's pills paint their own words: "Now" on the running session, "Team" on one for the team, "Overlaps" on
// a sign-up that clashes with another. Each is read in the row's name, after its time, before its title.
TEST_F(ScheduleDayViewTest, ARowSaysThePillsItPaints) {
  open();
  QList<EventSession> sessions = fiveSingles();
  sessions[3].audience = u"TEAM"_s;
  EventMySchedule mine = testing::mySchedule(sessions, {registration(5)});
  show(sessions, u"11:15"_s, true, mine);
  input_.conflictIds = {5};
  view_->setInput(input_);
  settle();
  const struct {
    qint64 id;
    QStringList heard;  // in this order within the name
  } cases[] = {
      {3, {u"11:00"_s, u"Now"_s, u"Session 3"_s}},
      {4, {u"12:00"_s, u"Team"_s, u"Session 4"_s}},
      {5, {u"13:00"_s, u"Overlaps"_s, u"Session 5"_s}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(row(c.id), nullptr) << c.id;
    const QString name = QAccessible::queryAccessibleInterface(row(c.id))->text(QAccessible::Name);
    qsizetype from = 0;
    for (const QString& part : c.heard) {
      const qsizetype at = name.indexOf(part, from);
      EXPECT_GE(at, 0) << "row " << c.id << " is read \"" << name.toStdString() << "\", without \""
                       << part.toStdString() << "\" where it shows it";
      if (at >= 0) from = at + part.size();
    }
  }
  EXPECT_EQ(testing::unsaidShownWords(window_.get()), QStringList());
}

}  // namespace
}  // namespace halvoren
