// GroupMembersScreen: the roster of a group ("/groups/:groupId/members", the group as extra): one row per
// member with its role in the group; for a viewer who may manage the group's members an "Add members" button
// in the top bar and, on every row but a leader's, a remove action that asks first, then removes the member
// from the group and all its chats and tells the outcome in a toast. Pulling the list down or F5 loads the
// roster again.
//
//   auto* screen = new GroupMembersScreen(container, group);
//
// Who may manage: canManageGroupMembers with the signed-in user's id, the group's leaders and responsibles and
// the viewer's permissions. Keys: "group-members", "group-members-add", "group-members-loading",
// "group-members-error", "group-members-retry", "group-members-list" with GroupMemberRows' rows. A result that
// arrives after the screen has gone is dropped. UI thread only.
#pragma once

#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace halvoren {

class GroupMemberRows;
class HalvorenAppBar;
class VirtualListView;

class GroupMembersScreen : public QWidget {
  Q_OBJECT

 public:
  GroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                     QWidget* parent = nullptr);
  ~GroupMembersScreen() override;

  bool viewerMayManage() const;
  GroupMemberRows* rows() const { return rows_.get(); }
  VirtualListView* list() const { return list_; }
  // The removal flow of one member: the confirmation, the request, the toast.
  QCoro::Task<> confirmRemove(GroupMember member);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildStatePages();
  void render();
  void renderBar();
  void rowClicked(const QString& key, const QString& part);
  void rowMenu(const QString& key);

  foundation::ConsumerScope scope_;
  SmallGroupPtr group_;
  HalvorenAppBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  VirtualListView* list_ = nullptr;
  std::unique_ptr<GroupMemberRows> rows_;
  bool started_ = false;
  // Whether the top bar shows the add button; none before the first render.
  std::optional<bool> barManages_;
};

}  // namespace halvoren
