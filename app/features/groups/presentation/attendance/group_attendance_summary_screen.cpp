#include "app/features/groups/presentation/attendance/group_attendance_summary_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/attendance/attendance_summary_sections.h"
#include "app/features/groups/presentation/attendance/attendance_texts.h"
#include "app/features/groups/presentation/attendance/attendance_views.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryArea = u"[AttendanceSummary]"_s;
constexpr AttendancePeriod kPeriods[] = {AttendancePeriod::month, AttendancePeriod::quarter,
                                         AttendancePeriod::all};

int indexOf(AttendancePeriod period) {
  for (int i = 0; i < 3; ++i)
    if (kPeriods[i] == period) return i;
  return 1;
}

QString periodKey(AttendancePeriod period) {
  return u"attendance-period-"_s + toString(period).section(u'.', 1).toLower();
}

}  // namespace

GroupAttendanceSummaryScreen::GroupAttendanceSummaryScreen(foundation::ProviderContainer& container,
                                                           qint64 groupId, SmallGroupPtr group,
                                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), groupId_(groupId), group_(std::move(group)) {
  setObjectName(u"attendance-summary"_s);
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(s.attendanceSummaryTitle());
  bar_->topBar()->setSubtitle(attendanceSubtitle(group_.get()));
  QPointer<GroupAttendanceSummaryScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (!self) return;
    foundation::spawn(
        BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::groupDetailPath(self->groupId_)),
        kSummaryArea);
  });
  column->addWidget(bar_);
  body_ = new RebuiltScrollPage({.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 12}, this);
  column->addWidget(body_, 1);
  watchSummary();
}

void GroupAttendanceSummaryScreen::choosePeriod(AttendancePeriod period) {
  if (period == period_) return;
  period_ = period;
  watchSummary();
}

void GroupAttendanceSummaryScreen::watchSummary() {
  scope_.clear();
  QPointer<GroupAttendanceSummaryScreen> self(this);
  scope_.watch(groupAttendanceSummaryProvider(GroupAttendanceKey{groupId_, period_}), [self](const auto&) {
    if (self) self->render();
  });
}

void GroupAttendanceSummaryScreen::openMeeting(qint64 meetingId) {
  std::any extra = group_ ? std::any(group_) : std::any();
  foundation::spawn(adaptivePush(scope_.container(), this,
                                 AppRoutes::groupMeetingSurveyPath(groupId_, meetingId), std::move(extra)),
                    kSummaryArea);
}

void GroupAttendanceSummaryScreen::render() {
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  const AttendanceTexts t{s, GroupsStrings::of(this), attendanceLocale(this)};
  const auto value = scope_.read(groupAttendanceSummaryProvider(GroupAttendanceKey{groupId_, period_}));
  const ScrollPage page = body_->begin(false);
  QPointer<GroupAttendanceSummaryScreen> self(this);

  QList<HalvorenSegment> segments;
  for (AttendancePeriod p : kPeriods) {
    const QString text = p == AttendancePeriod::month     ? s.attendancePeriodMonth()
                         : p == AttendancePeriod::quarter ? s.attendancePeriodQuarter()
                                                          : s.attendancePeriodAll();
    segments.append(HalvorenSegment{.label = text, .key = periodKey(p)});
  }
  auto* periodBar = new HalvorenSegmentedBar(
      segments, indexOf(period_),
      [self](int index) {
        if (self && index >= 0 && index < 3) self->choosePeriod(kPeriods[index]);
      },
      page.column);
  periodBar->setObjectName(u"attendance-period-bar"_s);
  page.layout->addWidget(periodBar);

  if (const AttendanceSummary* summary = value.valueOrNull()) {
    if (summary->meetings.isEmpty()) {
      auto* empty = new AttendanceEmptyView(s.attendanceSummaryEmptyTitle(), s.attendanceSummaryEmptyText(),
                                            page.column);
      empty->setObjectName(u"attendance-summary-empty"_s);
      page.layout->addWidget(empty);
    } else {
      auto* range = new KitLabel(
          attendanceRangeLine(t, *summary), TextStyles::footnote,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
      range->setObjectName(u"attendance-range-line"_s);
      range->setMaxLines(2);
      page.layout->addWidget(range);
      page.layout->addWidget(new AttendanceStatTiles(summary->totals, page.column));
      page.layout->addSpacing(8);
      page.layout->addWidget(new AttendanceSummaryPeople(*summary, page.column));
      page.layout->addSpacing(8);
      page.layout->addWidget(new AttendanceSummaryMeetings(
          *summary,
          [self](qint64 meetingId) {
            if (self) self->openMeeting(meetingId);
          },
          page.column));
      auto* footer = new KitLabel(
          s.attendanceSummaryFooter(), TextStyles::caption,
          [](const QWidget* w) { return kitColors(w).labelTertiary; }, page.column);
      footer->setObjectName(u"attendance-footer"_s);
      footer->setMaxLines(0);
      page.layout->addSpacing(4);
      page.layout->addWidget(footer);
    }
  } else if (value.hasError()) {
    auto* error = new AttendanceErrorView(
        s.attendanceSummaryLoadFailed(), value.error(),
        [self] {
          if (self)
            self->scope_.container().invalidate(
                groupAttendanceSummaryProvider(GroupAttendanceKey{self->groupId_, self->period_}));
        },
        page.column);
    error->setObjectName(u"attendance-summary-error"_s);
    page.layout->addWidget(error);
  } else {
    auto* loading = new AttendanceLoadingView(page.column);
    loading->setObjectName(u"attendance-summary-loading"_s);
    page.layout->addWidget(loading);
  }
  body_->end();
}

void GroupAttendanceSummaryScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
