#include "app/features/groups/presentation/attendance/group_attendance_summary_screen.h"
#include "app/features/groups/presentation/attendance/groups_attendance_screens.h"
#include "app/features/groups/presentation/attendance/my_attendance_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/presentation/attendance/attendance_views.h"

#include "foundation/async/completer.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

foundation::DateTime screenDay(QDate day) {
  return foundation::DateTime::fromQDateTime(QDateTime(day, QTime(0, 0), Qt::LocalTime));
}

// What a provider answers: a value, a failure with an optional message, or nothing yet.
template <typename T>
struct Answer {
  enum class Mode { value, failure, wait } mode = Mode::wait;
  T value{};
  std::optional<QString> message;
};

template <typename T>
QCoro::Task<T> answerWith(std::shared_ptr<Answer<T>> answer,
                          std::shared_ptr<foundation::Completer<void>> gate) {
  if (answer->mode == Answer<T>::Mode::wait) co_await gate->future();
  if (answer->mode != Answer<T>::Mode::value)
    throw GroupsException(GroupsErrorReason::unknown, answer->message);
  T copy = answer->value;
  co_return copy;
}

class AttendanceScreensTest : public testing::ScreenFixture {
 protected:
  ~AttendanceScreensTest() override {
    gate_->tryComplete();
    foundation::testing::settleUi();
    stop();
    QLocale::setDefault(previousLocale_);
  }

  void start(const char* language = "en") {
    std::vector<foundation::Override> o;
    auto* self = this;
    o.push_back(groupAttendanceSummaryProvider.overrideWith([self](foundation::Ref, GroupAttendanceKey key) {
      self->summaryReads_.append(key);
      return answerWith(self->summary_, self->gate_);
    }));
    o.push_back(myGroupAttendanceProvider.overrideWith([self](foundation::Ref, qint64 groupId) {
      self->mineReads_.append(groupId);
      return answerWith(self->mine_, self->gate_);
    }));
    o.push_back(routerOverride({"/home", "/groups/:groupId/meetings/:meetingId"}));
    // Screens are built before they join a window, so they read the app's language as the root view sets it.
    QLocale::setDefault(QLocale(QString::fromLatin1(language)));
    ScreenFixture::start(std::move(o), QSize(480, 2400), QLocale(QString::fromLatin1(language)));
  }

  // Lets the providers answer what the scripts now hold.
  void release() {
    gate_->tryComplete();
    gate_ = std::make_shared<foundation::Completer<void>>();
    settle();
  }
  // Only shown widgets count here.
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  QString textOf(const QString& key) const {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }
  void tap(const QString& key) {
    auto* target = find<TapTarget>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    settle();
  }
  // The shown keys that start with `prefix` and end in a number, top to bottom.
  QStringList rowKeys(const QString& prefix) const {
    QList<std::pair<int, QString>> found;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      if (!name.startsWith(prefix) || !w->isVisibleTo(window_.get())) continue;
      bool numeric = false;
      name.mid(prefix.size()).toLongLong(&numeric);
      if (numeric) found.append({w->mapTo(window_.get(), QPoint(0, 0)).y(), name});
    }
    std::sort(found.begin(), found.end());
    QStringList keys;
    for (const auto& [y, name] : found) keys.append(name);
    return keys;
  }

  const QLocale previousLocale_;
  std::shared_ptr<Answer<AttendanceSummary>> summary_ = std::make_shared<Answer<AttendanceSummary>>();
  std::shared_ptr<Answer<MyAttendance>> mine_ = std::make_shared<Answer<MyAttendance>>();
  std::shared_ptr<foundation::Completer<void>> gate_ = std::make_shared<foundation::Completer<void>>();
  QList<GroupAttendanceKey> summaryReads_;
  QList<qint64> mineReads_;
};

SmallGroupPtr alphaGroup() {
  SmallGroup g;
  g.id = 7;
  g.name = u"Alpha group"_s;
  g.meetingTime = u"19:00"_s;
  return std::make_shared<const SmallGroup>(g);
}

AttendanceSummaryMeeting heldMeeting(qint64 id) {
  AttendanceSummaryMeeting m;
  m.id = id;
  m.scheduledDate = screenDay(QDate(2025, 3, 1).addDays(7 * id));
  m.status = u"SUBMITTED"_s;
  m.didMeet = true;
  m.presentCount = 1;
  return m;
}

AttendanceSummaryPerson namedPerson(qint64 id, const QString& name, std::optional<double> rate) {
  AttendanceSummaryPerson p;
  p.userId = id;
  p.firstName = name;
  p.attendanceRate = rate;
  p.eligibleCount = 4;
  p.attendedCount = 2;
  return p;
}

AttendanceSummary summaryOf(int meetings, int people) {
  AttendanceSummary s;
  s.from = screenDay(QDate(2025, 3, 1));
  s.to = screenDay(QDate(2025, 5, 31));
  for (int i = 1; i <= meetings; ++i) s.meetings.append(heldMeeting(i));
  for (int i = 1; i <= people; ++i)
    s.people.append(namedPerson(100 + i, u"Person %1"_s.arg(i, 2, 10, QChar(u'0')), 0.1 * i));
  s.totals.heldCount = meetings;
  return s;
}

TEST_F(AttendanceScreensTest, TheSummaryOpensOnQuarterAndAnotherPeriodReadsItsOwnSummary) {
  start();
  auto* screen = place(new GroupAttendanceSummaryScreen(*container_, 7, alphaGroup()));
  EXPECT_TRUE(shown(u"attendance-summary-loading"_s));
  auto* bar = find<HalvorenSegmentedBar>(u"attendance-period-bar"_s);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->selectedIndex(), 1);
  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = summaryOf(3, 2);
  release();
  ASSERT_EQ(summaryReads_.size(), 1);
  EXPECT_EQ(summaryReads_.at(0), (GroupAttendanceKey{7, AttendancePeriod::quarter}));

  foundation::testing::clickCentre(find(u"attendance-period-all"_s), u"All time"_s);
  release();
  EXPECT_EQ(screen->period(), AttendancePeriod::all);
  ASSERT_EQ(summaryReads_.size(), 2);
  EXPECT_EQ(summaryReads_.at(1), (GroupAttendanceKey{7, AttendancePeriod::all}));
  EXPECT_EQ(find<HalvorenSegmentedBar>(u"attendance-period-bar"_s)->selectedIndex(), 2);
  EXPECT_EQ(textOf(u"attendance-range-line"_s), u"1 March — 31 May · 3 meetings in the period"_s);
}

TEST_F(AttendanceScreensTest, AFailedSummaryShowsItsMessageOrTheFallbackAndRetryReadsItAgain) {
  start();
  place(new GroupAttendanceSummaryScreen(*container_, 7, nullptr));
  summary_->mode = Answer<AttendanceSummary>::Mode::failure;
  summary_->message = u"Attendance is switched off for this group"_s;
  release();
  auto* error = find<AttendanceErrorView>(u"attendance-summary-error"_s);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message(), u"Attendance is switched off for this group"_s);

  summary_->message.reset();
  const qsizetype reads = summaryReads_.size();
  tap(u"attendance-retry"_s);
  release();
  EXPECT_EQ(summaryReads_.size(), reads + 1);
  ASSERT_NE(find<AttendanceErrorView>(u"attendance-summary-error"_s), nullptr);
  EXPECT_EQ(find<AttendanceErrorView>(u"attendance-summary-error"_s)->message(),
            u"Check your connection and try again."_s);

  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = summaryOf(0, 3);
  tap(u"attendance-retry"_s);
  release();
  EXPECT_TRUE(shown(u"attendance-summary-empty"_s));
  EXPECT_FALSE(shown(u"attendance-range-line"_s));
}

TEST_F(AttendanceScreensTest, PeopleAreListedFromTheWorstRateAndNineShowEightUntilTheExpanderIsTapped) {
  start();
  AttendanceSummary s = summaryOf(2, 0);
  s.people = {namedPerson(1, u"bob"_s, 0.5), namedPerson(2, u"Anna"_s, std::nullopt),
              namedPerson(3, u"Carl"_s, 0.2), namedPerson(4, u"alice"_s, 0.5)};
  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = s;
  place(new GroupAttendanceSummaryScreen(*container_, 7, nullptr));
  release();
  EXPECT_EQ(rowKeys(u"attendance-person-"_s),
            QStringList({u"attendance-person-3"_s, u"attendance-person-4"_s, u"attendance-person-1"_s,
                         u"attendance-person-2"_s}));
  EXPECT_FALSE(shown(u"attendance-people-expander"_s));

  for (int i = 5; i <= 9; ++i) s.people.append(namedPerson(i, u"Zed %1"_s.arg(i), i == 9 ? 1.0 : 0.9));
  summary_->value = s;
  container_->invalidate(groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::quarter}));
  release();
  EXPECT_EQ(rowKeys(u"attendance-person-"_s).size(), 8);
  EXPECT_FALSE(shown(u"attendance-person-2"_s)) << "the person without a rate is the hidden one";
  // The hidden person has no rate, so the praise is not added.
  EXPECT_EQ(textOf(u"attendance-people-expander-text"_s), u"1 more person"_s);
  tap(u"attendance-people-expander"_s);
  EXPECT_EQ(rowKeys(u"attendance-person-"_s).size(), 9);
  EXPECT_FALSE(shown(u"attendance-people-expander"_s));
}

TEST_F(AttendanceScreensTest, TheStripShowsTheLastEightHeldMeetingsAndNothingWithoutAHeldOne) {
  start();
  AttendanceSummary s = summaryOf(10, 1);
  for (int i = 1; i <= 10; ++i)
    s.people[0].marksByMeeting.insert(i, i % 2 ? AttendanceMarkState::present : AttendanceMarkState::absent);
  s.people[0].marksByMeeting.insert(10, AttendanceMarkState::notInGroup);
  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = s;
  place(new GroupAttendanceSummaryScreen(*container_, 7, nullptr));
  release();
  auto* ribbon = find<AttendanceRibbon>(u"attendance-person-101-ribbon"_s);
  ASSERT_NE(ribbon, nullptr);
  // Meetings 3 to 10, the oldest on the left.
  EXPECT_EQ(ribbon->marks(),
            (QList<AttendanceMarkState>{AttendanceMarkState::present, AttendanceMarkState::absent,
                                        AttendanceMarkState::present, AttendanceMarkState::absent,
                                        AttendanceMarkState::present, AttendanceMarkState::absent,
                                        AttendanceMarkState::present, AttendanceMarkState::notInGroup}));
  EXPECT_TRUE(shown(u"attendance-strip-hint"_s));
  EXPECT_TRUE(shown(u"attendance-legend"_s));

  for (AttendanceSummaryMeeting& m : s.meetings) m.didMeet = false;
  summary_->value = s;
  container_->invalidate(groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::quarter}));
  release();
  EXPECT_FALSE(shown(u"attendance-person-101-ribbon"_s));
  EXPECT_FALSE(shown(u"attendance-strip-hint"_s));
  EXPECT_FALSE(shown(u"attendance-legend"_s));
  EXPECT_EQ(textOf(u"attendance-person-101-caption"_s), u"2 of 4"_s);
}

TEST_F(AttendanceScreensTest, SevenMeetingsShowTheSixNewestUntilAllMeetingsAndARowOpensItsSurvey) {
  start();
  AttendanceSummary s = summaryOf(7, 1);
  s.meetings[6].status = u"OPEN"_s;
  s.meetings[5].studyNote = u"Psalm 23\nand a long talk"_s;
  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = s;
  const SmallGroupPtr group = alphaGroup();
  place(new GroupAttendanceSummaryScreen(*container_, 7, group));
  release();
  EXPECT_EQ(rowKeys(u"attendance-meeting-"_s),
            QStringList({u"attendance-meeting-7"_s, u"attendance-meeting-6"_s, u"attendance-meeting-5"_s,
                         u"attendance-meeting-4"_s, u"attendance-meeting-3"_s, u"attendance-meeting-2"_s}));
  EXPECT_TRUE(shown(u"attendance-meeting-7-unmarked"_s));
  EXPECT_FALSE(shown(u"attendance-meeting-6-unmarked"_s));
  EXPECT_EQ(textOf(u"attendance-meeting-6-note"_s), u"Psalm 23"_s);
  EXPECT_EQ(textOf(u"attendance-meetings-expander-text"_s), u"All meetings · 7"_s);
  tap(u"attendance-meetings-expander"_s);
  EXPECT_EQ(rowKeys(u"attendance-meeting-"_s).size(), 7);
  EXPECT_FALSE(shown(u"attendance-meetings-expander"_s));

  tap(u"attendance-meeting-4"_s);
  ASSERT_EQ(router_->location(), u"/groups/7/meetings/4"_s);
  const auto* extra = std::any_cast<SmallGroupPtr>(&router_->pages().last().state.extra);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(*extra, group);
}

TEST_F(AttendanceScreensTest, TheTilesShowTheAverageAsAPercentAndTheCounts) {
  start("ru");
  AttendanceSummary s = summaryOf(2, 1);
  s.totals.averageRate = 0.995;
  s.totals.pendingCount = 3;
  summary_->mode = Answer<AttendanceSummary>::Mode::value;
  summary_->value = s;
  place(new GroupAttendanceSummaryScreen(*container_, 7, nullptr));
  release();
  EXPECT_EQ(textOf(u"attendance-tile-average-value"_s), u"100 %"_s);
  EXPECT_EQ(textOf(u"attendance-tile-held-value"_s), u"2"_s);
  EXPECT_EQ(textOf(u"attendance-tile-pending-value"_s), u"3"_s);
  s.totals.averageRate.reset();
  summary_->value = s;
  container_->invalidate(groupAttendanceSummaryProvider(GroupAttendanceKey{7, AttendancePeriod::quarter}));
  release();
  EXPECT_EQ(textOf(u"attendance-tile-average-value"_s), u"—"_s);
}

MyAttendance myAttendanceOf(const QList<AttendanceMarkState>& states) {
  MyAttendance mine;
  mine.eligibleCount = states.size();
  qint64 id = 1;
  for (AttendanceMarkState state : states) {
    mine.entries.append(MyAttendanceEntry{id, screenDay(QDate(2025, 3, 4).addDays(7 * (id - 1))), state});
    ++id;
  }
  return mine;
}

TEST_F(AttendanceScreensTest, MyAttendanceWithoutMarksExplainsWhyAndOneExcusedMarkIsEnoughToShowIt) {
  start();
  mine_->mode = Answer<MyAttendance>::Mode::value;
  mine_->value = MyAttendance{};
  place(new MyAttendanceScreen(*container_, 7, alphaGroup()));
  release();
  EXPECT_TRUE(shown(u"my-attendance-empty"_s));
  EXPECT_EQ(mineReads_, QList<qint64>{7});

  mine_->value = myAttendanceOf(
      {AttendanceMarkState::notMarked, AttendanceMarkState::notHeld, AttendanceMarkState::excused});
  container_->invalidate(myGroupAttendanceProvider(7));
  release();
  EXPECT_FALSE(shown(u"my-attendance-empty"_s));
  EXPECT_EQ(textOf(u"my-attendance-percent"_s), u"0%"_s) << "a missing rate shows 0";
  EXPECT_EQ(textOf(u"my-attendance-counter-excused-value"_s), u"1"_s);
  EXPECT_EQ(textOf(u"my-attendance-counter-present-value"_s), u"0"_s);
  EXPECT_TRUE(shown(u"my-attendance-entry-3-excused"_s));
  EXPECT_TRUE(shown(u"my-attendance-entry-3-chip"_s));
  EXPECT_EQ(textOf(u"my-attendance-entry-1-label"_s), u"Not marked yet"_s);
  EXPECT_FALSE(shown(u"my-attendance-entry-1-chip"_s));
  EXPECT_FALSE(shown(u"my-attendance-since"_s));
}

TEST_F(AttendanceScreensTest, TheRibbonTitleCountsTheLastMeetingsInBothLanguages) {
  struct Case {
    const char* language;
    int entries;
    QString title;
  };
  const Case cases[] = {
      {"en", 12, u"Last 8 meetings"_s},    {"en", 1, u"Last 1 meeting"_s},
      {"ru", 12, u"Последние 8 встреч"_s}, {"ru", 5, u"Последние 5 встреч"_s},
      {"ru", 3, u"Последние 3 встречи"_s}, {"ru", 1, u"Последняя 1 встреча"_s},
  };
  for (const Case& c : cases) {
    start(c.language);
    mine_->mode = Answer<MyAttendance>::Mode::value;
    mine_->value = myAttendanceOf(QList<AttendanceMarkState>(c.entries, AttendanceMarkState::present));
    mine_->value.attendanceRate = 0.995;
    place(new MyAttendanceScreen(*container_, 7, nullptr));
    release();
    EXPECT_EQ(textOf(u"my-attendance-ribbon-title"_s), c.title) << c.language << " " << c.entries;
    auto* ribbon = find<AttendanceRibbon>(u"my-attendance-ribbon"_s);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->marks().size(), std::min(c.entries, 8));
    EXPECT_EQ(textOf(u"my-attendance-percent"_s),
              QString::fromLatin1(c.language) == u"ru" ? u"100 %"_s : u"100%"_s);
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(AttendanceScreensTest, MyMeetingsShowTheLastEightOfNineUntilAllMeetingsIsTapped) {
  start();
  mine_->mode = Answer<MyAttendance>::Mode::value;
  QList<AttendanceMarkState> states(9, AttendanceMarkState::present);
  states[0] = AttendanceMarkState::notInGroup;
  states[1] = AttendanceMarkState::notHeld;
  mine_->value = myAttendanceOf(states);
  place(new MyAttendanceScreen(*container_, 7, nullptr));
  release();
  EXPECT_EQ(rowKeys(u"my-attendance-entry-"_s),
            QStringList({u"my-attendance-entry-9"_s, u"my-attendance-entry-8"_s, u"my-attendance-entry-7"_s,
                         u"my-attendance-entry-6"_s, u"my-attendance-entry-5"_s, u"my-attendance-entry-4"_s,
                         u"my-attendance-entry-3"_s, u"my-attendance-entry-2"_s}));
  EXPECT_EQ(textOf(u"my-attendance-expander-text"_s), u"All meetings · 9"_s);
  // Only the seven meetings held while in the group reach the strip.
  EXPECT_EQ(find<AttendanceRibbon>(u"my-attendance-ribbon"_s)->marks().size(), 7);
  tap(u"my-attendance-expander"_s);
  EXPECT_EQ(rowKeys(u"my-attendance-entry-"_s).size(), 9);
  EXPECT_FALSE(shown(u"my-attendance-expander"_s));
  EXPECT_EQ(textOf(u"my-attendance-entry-1-label"_s), u"You weren't in the group yet"_s);

  mine_->value = myAttendanceOf(QList<AttendanceMarkState>(8, AttendanceMarkState::late));
  container_->invalidate(myGroupAttendanceProvider(7));
  release();
  EXPECT_EQ(rowKeys(u"my-attendance-entry-"_s).size(), 8);
  EXPECT_FALSE(shown(u"my-attendance-expander"_s));
  EXPECT_EQ(textOf(u"my-attendance-counter-late-value"_s), u"8"_s);
}

TEST_F(AttendanceScreensTest, ThePaneRoutesTakeTheIdsFromTheLocationAndTheGroupOnlyFromASmallGroupExtra) {
  start();
  std::vector<PaneRoute> routes;
  appendGroupsAttendancePaneRoutes(routes, container_.get());
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[0].pattern, u"/groups/:groupId/attendance"_s);
  EXPECT_EQ(routes[1].pattern, u"/groups/:groupId/attendance/me"_s);
  const SmallGroupPtr group = alphaGroup();
  const auto build = [&](int row, const QString& id, std::any extra) {
    PaneRouteMatch match;
    match.params.insert(u"groupId"_s, id);
    match.extra = std::move(extra);
    return std::unique_ptr<QWidget>(routes[row].builder(match));
  };

  auto summary = build(0, u"42"_s, std::any(group));
  auto* summaryScreen = qobject_cast<GroupAttendanceSummaryScreen*>(summary.get());
  ASSERT_NE(summaryScreen, nullptr);
  EXPECT_EQ(summaryScreen->groupId(), 42);
  EXPECT_EQ(summaryScreen->group(), group);

  auto mine = build(1, u"42"_s, std::any(u"a directory card"_s));
  auto* mineScreen = qobject_cast<MyAttendanceScreen*>(mine.get());
  ASSERT_NE(mineScreen, nullptr) << "no group never falls back to the group's page";
  EXPECT_EQ(mineScreen->groupId(), 42);
  EXPECT_EQ(mineScreen->group(), nullptr);

  EXPECT_EQ(build(0, u"abc"_s, std::any()), nullptr);
}

}  // namespace
}  // namespace halvoren
