// GroupDetailBody and GroupDetailScreen: the page of one small group as its members, leaders and managers see
// it: the description, the facts card (address with directions, schedule, reminders, members), attendance, the district
// leaders and the group's leaders, the group's chats, its tasks, and the buttons to message a leader or get
// directions, under a floating top bar with the group's name and, for editors, the "Edit" pill.
//
//   // a screen of its own (the router's "/groups/:groupId" with the group as extra):
//   auto* screen = new GroupDetailScreen(container, group, /*viewerIsLeader=*/std::nullopt);
//   // inside the master-detail pane or the single-group module:
//   auto* body = new GroupDetailBody(container, group, {.onBack = [pane] { pane->clear(); }});
//   auto* only = new GroupDetailBody(container, group, {.onShowList = [module] { module->showList(); }});
//
// GroupDetailScreen keeps the latest copy the edit form returned and shows it; the body shown in a pane or the
// module gives no onGroupUpdated and relies on the list that feeds it. Pulling the page down or F5 refreshes
// the page's people, chats and attendance; the group record itself is not read again. Keys: "group-detail",
// "group-detail-edit", "group-show-list", "group-detail-description", "group-info-address",
// "group-info-schedule", "group-info-reminders", "group-info-members", "group-people-district",
// "group-people-leaders", "group-contact-leader-button", "group-build-route-button". UI thread only; what an
// action opens after the page has gone is dropped.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

struct SmallGroup;
using SmallGroupPtr = std::shared_ptr<const SmallGroup>;

class HalvorenAppBar;
class PullToRefresh;

class GroupDetailBody : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    // True when the body is a screen of its own (not inside a pane or the module screen): back then pops or
    // goes home.
    bool standalone = false;
    // Whether the viewer leads the group, when a directory card said so; decides "Message the leader".
    std::optional<bool> viewerIsLeader;
    std::function<void()> onBack;
    // The button that shows the groups list (the single-group module); only without `standalone`.
    std::function<void()> onShowList;
    // Called with the group the edit form saved.
    std::function<void(SmallGroupPtr)> onGroupUpdated;
  };

  GroupDetailBody(foundation::ProviderContainer& container, SmallGroupPtr group, Options options,
                  QWidget* parent = nullptr);

  const SmallGroupPtr& group() const { return group_; }
  // Shows another copy of the group (the same id, newer fields).
  void setGroup(SmallGroupPtr group);
  // What a pull and F5 run: reloads the roster, responsibles, chats and attendance; the indicator stays until
  // the pending attendance is read again. Ignored while one runs.
  void refresh();
  bool isRefreshing() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBar();
  void renderDescription();
  void renderInfo();
  void renderAttendance();
  void renderPeople();
  void renderActions();
  void back();
  void edit();
  void openMembers();
  void openLeaders();
  void openPerson(qint64 userId, const QString& name, const std::optional<QString>& avatarUrl,
                  const std::optional<QString>& username, const QString& subtitle);
  static QCoro::Task<> runEdit(QPointer<GroupDetailBody> self, foundation::ProviderContainer* container,
                               SmallGroupPtr group);

  foundation::ConsumerScope scope_;
  SmallGroupPtr group_;
  Options options_;
  bool started_ = false;
  PullToRefresh* pull_ = nullptr;
  HalvorenAppBar* bar_ = nullptr;
  QScrollArea* area_ = nullptr;
  // One holder per section, filled anew when its data changes; the chats and tasks sections are built once.
  QWidget* descriptionSlot_ = nullptr;
  QWidget* infoSlot_ = nullptr;
  QWidget* attendanceSlot_ = nullptr;
  QWidget* peopleSlot_ = nullptr;
  QWidget* chatsSection_ = nullptr;
  QWidget* tasksSection_ = nullptr;
  QWidget* actionsSlot_ = nullptr;
};

class GroupDetailScreen : public QWidget {
  Q_OBJECT

 public:
  GroupDetailScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                    std::optional<bool> viewerIsLeader = std::nullopt, QWidget* parent = nullptr);

  // The group shown: the one given, or the copy the edit form saved last.
  const SmallGroupPtr& group() const { return group_; }
  GroupDetailBody* body() const { return body_; }

 private:
  SmallGroupPtr group_;
  GroupDetailBody* body_ = nullptr;
};

}  // namespace halvoren
