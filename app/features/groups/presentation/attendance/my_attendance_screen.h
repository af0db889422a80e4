// MyAttendanceScreen: the viewer's own attendance in a group over the last three months
// ("/groups/:groupId/attendance/me", the group as an optional extra): a spinner, the failure with "Retry",
// "No marks yet" with why, or the header card with the ring, the ribbon card, the meetings and the note on who
// sees the marks. Back pops or goes to the group's page.
//
//   auto* screen = new MyAttendanceScreen(container, groupId, group /* may be null */);
//
// Keys: "my-attendance", "my-attendance-loading", "my-attendance-error", "my-attendance-empty",
// "my-attendance-note" and the views' keys. UI thread only.
#pragma once

#include "app/features/groups/domain/small_group.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

class MyAttendanceScreen : public QWidget {
  Q_OBJECT

 public:
  MyAttendanceScreen(foundation::ProviderContainer& container, qint64 groupId, SmallGroupPtr group,
                     QWidget* parent = nullptr);

  qint64 groupId() const { return groupId_; }
  const SmallGroupPtr& group() const { return group_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  qint64 groupId_;
  SmallGroupPtr group_;
  HalvorenAppBar* bar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
