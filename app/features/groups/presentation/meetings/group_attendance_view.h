// GroupAttendanceSection: the widget buildGroupAttendanceSection gives (see group_attendance_section.h), and
// the rule of which view of it a viewer gets.
//
//   switch (groupAttendanceViewOf(*group)) { case GroupAttendanceView::leader: … }
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

struct PendingAttendanceMeeting;
struct SmallGroup;
using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

enum class GroupAttendanceView { leader, member, none };

// Leaders (SmallGroup::canEdit) get the leader view; a viewer whose role is member, who is a member and whose
// group keeps attendance gets the member view; everyone else nothing.
GroupAttendanceView groupAttendanceViewOf(const SmallGroup& group);

class GroupAttendanceSection : public QWidget {
  Q_OBJECT

 public:
  GroupAttendanceSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                         QWidget* parent = nullptr);

  bool isCreating() const { return creating_; }

 private:
  void render();
  void renderLeader();
  QWidget* buildMeetingsCard(const QList<PendingAttendanceMeeting>& pending);
  QWidget* buildSummaryRow();
  void renderMember();
  void openSurvey(qint64 meetingId);
  void open(const QString& location);
  void create();
  static QCoro::Task<> runCreate(QPointer<GroupAttendanceSection> self,
                                 foundation::ProviderContainer* container, SmallGroupPtr group);

  foundation::ConsumerScope scope_;
  SmallGroupPtr group_;
  GroupAttendanceView view_;
  bool creating_ = false;
  bool started_ = false;
};

}  // namespace halvoren
