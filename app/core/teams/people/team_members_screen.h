// TeamMembersScreen: the roster of a team (a small group, a ministry), the frame both features' members
// screens share: the top bar ("Add members" at its end for a viewer who may manage the members), the
// loading and failure pages with Retry, pull to refresh and F5, and the removal of a member (a question
// first, then the request and a toast with the outcome). The rows are the feature's: a subclass gives the
// body (setBody) and fills it in showMembers, then calls start().
//
//   class GroupMembersScreen : public TeamMembersScreen {
//     GroupMembersScreen(...) : TeamMembersScreen(container, group->id, portOf(group)) { setBody(list_); start(); }
//     void showMembers(const QList<TeamMember>& members, bool manages) override { rows_->setMembers(...); }
//   };
//
// Who may manage is the port's mayManage with the signed-in user's id and the viewer's permission codes. A
// result that arrives after the screen has gone is dropped. UI thread only.
#pragma once

#include "app/core/teams/people/team_members_port.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

namespace halvoren {

class HalvorenAppBar;

class TeamMembersScreen : public QWidget {
  Q_OBJECT

 public:
  // Whether the viewer may add and remove members here.
  bool viewerMayManage() const;
  // The removal flow of one member: the question, the request, the toast (tests run it directly).
  QCoro::Task<> confirmRemove(TeamMember member);

 protected:
  TeamMembersScreen(foundation::ProviderContainer& container, qint64 teamId, TeamMembersPort port,
                    QWidget* parent = nullptr);

  // The page shown once the roster has come; taken by the screen.
  void setBody(QWidget* body);
  // Watches the roster, the permissions and the user, and shows the first state.
  void start();
  virtual void showMembers(const QList<TeamMember>& members, bool viewerMayManage) = 0;
  // Opens the removal flow of `member` in the background.
  void askToRemove(const TeamMember& member);

  foundation::ConsumerScope& scope() { return scope_; }
  const TeamMembersPort& port() const { return port_; }
  QStackedWidget* stack() const { return stack_; }

  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBar();

  foundation::ConsumerScope scope_;
  qint64 teamId_;
  TeamMembersPort port_;
  HalvorenAppBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* body_ = nullptr;
  bool started_ = false;
  // Whether the top bar shows the add button; none before the first render.
  std::optional<bool> barManages_;
};

}  // namespace halvoren
