// GroupFormScreen: creates a small group (no group given: "/groups/create" or the create pane of the groups
// module) or edits one ("/groups/:groupId/edit" with the group as the route's extra): name, address with its
// suggestions, nearest metro, schedule, description, the attendance and reminder settings and, for an
// administrator, archiving. Every edit goes to the group form controller keyed by the group.
//
//   auto* create = new GroupFormScreen(container, nullptr, [pane] { pane->closeCreate(); }, this);
//   auto* edit = new GroupFormScreen(container, group, {}, this);   // pops with the saved SmallGroupPtr
//
// After a save the done action runs when one was given; otherwise the screen is popped with the saved group
// as the push result (std::any holding a SmallGroupPtr). The done action also replaces the back button.
// UI thread only; every step after an await checks that the screen is still shown.
#pragma once

#include "app/core/teams/form/screen/team_form_screen.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace halvoren {

struct SmallGroup;
class GroupFormController;
struct GroupFormState;

class GroupFormScreen : public TeamFormScreen {
  Q_OBJECT

 public:
  GroupFormScreen(foundation::ProviderContainer& container, std::shared_ptr<const SmallGroup> group = nullptr,
                  std::function<void()> onDone = {}, QWidget* parent = nullptr);
  ~GroupFormScreen() override;

  const std::shared_ptr<const SmallGroup>& group() const { return group_; }

  // The steps behind the pickers (tests run them directly, as they run submit() and archive()).
  QCoro::Task<> pickSchedule();
  QCoro::Task<> pickReminderOffset();
  QCoro::Task<> pickReminderSlot();

 private:
  struct Parts;
  void build();
  void addPlace(const ScrollPage& page);
  void addSchedule(const ScrollPage& page);
  void addSettings(const ScrollPage& page);
  void render(const GroupFormState& state);
  std::shared_ptr<GroupFormController> controller() const;
  QCoro::Task<std::any> sendDraft() override;
  QCoro::Task<bool> archiveTeam() override;
  static QCoro::Task<> runPickSchedule(QPointer<GroupFormScreen> self);
  static QCoro::Task<> runPickReminderOffset(QPointer<GroupFormScreen> self);
  static QCoro::Task<> runPickReminderSlot(QPointer<GroupFormScreen> self);

  const std::shared_ptr<const SmallGroup> group_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace halvoren
