// MembershipModuleScreen: the membership module of the home shell, where leaders review the active
// workspace's members: a filter tab (all, members, guests), a search by name, each member with the badge of
// their status and their additional roles, and the row actions "Make a member" and "Edit" (roles) for those
// allowed. A row with actions opens toward its leading edge by a drag and shows them in a sheet on a right
// click; opening one row closes any other.
//
//   registry.add(HomePaneKey::ofModule(ModuleId::membership),
//                [](ProviderContainer& c, HomePaneHost&) { return new MembershipModuleScreen(c); });
//
// A refused action shows one error toast ("membership-action-failed"); a success shows nothing, the row
// changes with the synchronisation the action starts. Keys: "member-row-<id>", its actions
// "member-action-accept-<id>" and "member-action-edit-<id>", "members-loading", "members-error",
// "members-retry", "members-empty", "members-search", "members-filter". UI thread only; the container must
// outlive the screen.
#pragma once

#include "app/core/ui/inputs/list_search_controller.h"
#include "app/features/membership/application/members_list_controller.h"
#include "app/features/membership/domain/membership_exception.h"
#include "app/features/membership/domain/membership_status.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class HalvorenAvatar;
class HalvorenSegmentedBar;
class HalvorenTopBar;
class MembershipStrings;

// The badge text of a status; a status the client does not know shows as it came.
QString membershipStatusLabel(const MembershipStrings& strings, const QString& status);
// The toast text of a refused action: the reason's own text, else the server's message, else `fallback`.
QString membershipFailureText(const MembershipStrings& strings, const MembershipException& failure,
                              const QString& fallback);

// Keeps at most one row of a list open.
class SwipeGroup {
 public:
  void opened(QWidget* row, std::function<void()> close);
  void closed(QWidget* row);

 private:
  QPointer<QWidget> open_;
  std::function<void()> close_;
};

struct MemberRowAction {
  QString key;
  QString label;
  std::function<void()> run;
};

class MemberRow : public QWidget {
  Q_OBJECT

 public:
  MemberRow(const api::WorkspaceMemberResponse& member, bool showSeparator, QList<MemberRowAction> actions,
            SwipeGroup* group, QWidget* parent = nullptr);

  bool isOpen() const { return offset_ > 0; }
  void open();
  void close();
  // Secondary click: the screen lists the actions in a sheet.
  void setOnSecondaryClick(std::function<void()> onSecondaryClick) {
    onSecondary_ = std::move(onSecondaryClick);
  }
  const QList<MemberRowAction>& actions() const { return actions_; }
  bool showsSeparator() const { return showSeparator_; }
  QString displayName() const { return name_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  double paneWidth() const;
  void setOffset(double offset);
  void layoutChildren();

  QString name_;
  std::optional<QString> subtitle_;
  QString status_;
  QStringList chips_;
  bool showSeparator_;
  QList<MemberRowAction> actions_;
  SwipeGroup* group_;
  std::function<void()> onSecondary_;
  HalvorenAvatar* avatar_;
  QList<QWidget*> actionButtons_;
  double offset_ = 0;
  std::optional<QPoint> pressAt_;
  double pressOffset_ = 0;
  bool dragging_ = false;
};

class MembershipModuleScreen : public QWidget {
  Q_OBJECT

 public:
  explicit MembershipModuleScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~MembershipModuleScreen() override;

  QList<MemberRow*> rows() const;

 private:
  void render();
  QWidget* buildBody();
  QList<MemberRowAction> actionsFor(const api::WorkspaceMemberResponse& member);
  void editRoles(const api::WorkspaceMemberResponse& member);
  void accept(const api::WorkspaceMemberResponse& member);
  void showActionSheet(MemberRow* row);

  foundation::ConsumerScope scope_;
  foundation::AsyncValue<MembersListState> list_;
  bool canEdit_ = false;
  bool canAccept_ = false;
  ListSearchController search_;
  SwipeGroup group_;
  HalvorenTopBar* topBar_;
  HalvorenSegmentedBar* filterBar_;
  QScrollArea* scroll_;
  QWidget* body_ = nullptr;
};

}  // namespace halvoren
