// MinistryMembersScreen: the members of one ministry, each opening the person's profile. A user who may
// manage the ministry's members also gets "Add members" in the top bar and, on every member who is not a
// leader, the remove action (a confirmation first; the member manager then refreshes the roster).
//
//   auto* screen = new MinistryMembersScreen(container, ministry);   // "/ministries/:id/members" with the extra
//
// While the roster first loads a centred progress indicator; when it fails "Couldn't load ministries" with
// "Retry"; pulling the screen down or F5 reads the roster again, the old rows staying until the new ones
// come. Keys: "ministry-members", "ministry-members-add", "ministry-members-loading", "ministry-members-error",
// "ministry-members-retry", "ministry-members-list", "ministry-member-<user id>" (its remove button
// "ministry-member-<user id>-action"), "ministry-member-remove-confirm". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QStackedWidget;

namespace halvoren {

class HalvorenAppBar;

class MinistryMembersScreen : public QWidget {
  Q_OBJECT

 public:
  MinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                        QWidget* parent = nullptr);

  // Whether the user may add and remove members here.
  bool viewerMayManage() const;
  // Asks to remove `member`, then removes it (tests run it directly).
  QCoro::Task<> confirmRemove(MinistryMember member);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBar();
  void renderRows(const QList<MinistryMember>& members);

  foundation::ConsumerScope scope_;
  MinistryPtr ministry_;
  HalvorenAppBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* listPage_ = nullptr;
  QWidget* listColumn_ = nullptr;
  std::optional<bool> barManages_;
  bool started_ = false;
};

}  // namespace halvoren
