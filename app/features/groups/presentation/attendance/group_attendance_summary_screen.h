// GroupAttendanceSummaryScreen: a group's attendance over a chosen period ("/groups/:groupId/attendance", the
// group as an optional extra): the period bar (Month, Quarter, All time; Quarter at first), then by the
// summary's state a spinner, the failure with "Retry", "No meetings yet", or the range line, the stat tiles,
// the people, the meetings and the footnote. A meeting row opens that meeting's survey with the group as extra
// (in the detail pane when there is one); back pops or goes to the group's page.
//
//   auto* screen = new GroupAttendanceSummaryScreen(container, groupId, group /* may be null */);
//
// Each period is its own summary (groupAttendanceSummaryProvider keyed by group and period); choosing a
// period watches that one. Keys: "attendance-summary", "attendance-period-bar" (tabs
// "attendance-period-month", "-quarter", "-all"), "attendance-summary-loading", "attendance-summary-error",
// "attendance-summary-empty", "attendance-range-line", "attendance-footer" and the sections' keys. UI thread
// only.
#pragma once

#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

class GroupAttendanceSummaryScreen : public QWidget {
  Q_OBJECT

 public:
  GroupAttendanceSummaryScreen(foundation::ProviderContainer& container, qint64 groupId, SmallGroupPtr group,
                               QWidget* parent = nullptr);

  qint64 groupId() const { return groupId_; }
  const SmallGroupPtr& group() const { return group_; }
  AttendancePeriod period() const { return period_; }
  void choosePeriod(AttendancePeriod period);
  void openMeeting(qint64 meetingId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void watchSummary();
  void render();

  foundation::ConsumerScope scope_;
  qint64 groupId_;
  SmallGroupPtr group_;
  AttendancePeriod period_ = AttendancePeriod::quarter;
  HalvorenAppBar* bar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
