// The workspace switcher: a sheet listing the user's workspaces (logo, name, kind and role, and a pill with
// the workspace's unread chat messages when it has any), the active one checked, that moves the session to
// the workspace tapped; below a divider, "Create a space" opens the sign-up wizard of the administration site
// in the browser.
//
//   showWorkspaceSwitcherSheet(this, container);      // from the chats screen's "Other spaces" row
//
// The spaces are one Tab stop, on the active one (chosen, and a tap on it changes nothing); Up and Down walk
// them, each heard as it takes the keyboard. While a switch runs every other row shows a spinner and none
// reacts; a success closes the sheet, a failure
// shows the error toast and leaves the sheet open (and the session on its workspace). Keys:
// "workspace-switcher-row-<id>", "workspace-switcher-divider", "workspace-switcher-create". UI thread only;
// the container must outlive the sheet.
#pragma once

#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/application/workspace_unread_counts.h"

#include "app/core/ui/common/toggle_target.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace halvoren {

class ArrowKeyRow;
class HalvorenAvatar;
class Spinner;

void showWorkspaceSwitcherSheet(QWidget* context, foundation::ProviderContainer& container);

// One space of the list, read by its name, line and unread count as the one chosen (the active) space or not.
class WorkspaceSwitcherRow : public ToggleTarget {
  Q_OBJECT

 public:
  WorkspaceSwitcherRow(const api::WorkspaceListItemResponse& workspace, const QString& subtitle,
                       QWidget* parent);

  // Active: the accent name and the check; busy: another switch runs (a spinner, no taps). The active row
  // takes the keyboard as the others do.
  void setState(bool active, bool busy);
  // The unread messages of the workspace, shown in full (no cap) on the pill; none at 0.
  void setUnread(qint64 count);
  qint64 unread() const { return unread_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void syncAccessibleName();

  QString name_;
  QString subtitle_;
  bool busy_ = false;
  qint64 unread_ = 0;
  QString unreadText_;
  double unreadWidth_ = 0;  // of the pill, kept with the count rather than measured on each paint
  HalvorenAvatar* avatar_;
  Spinner* spinner_;
};

// The row under the divider: the accent plus in its tinted circle and "Create a space", in the language of
// the sheet when it was built (as its header is).
class WorkspaceSwitcherCreateRow : public TapTarget {
  Q_OBJECT

 public:
  explicit WorkspaceSwitcherCreateRow(QWidget* parent);
  QSize sizeHint() const override;
  QString label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
};

class WorkspaceSwitcherView : public QWidget {
  Q_OBJECT

 public:
  WorkspaceSwitcherView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void rebuild();
  void restate();
  void pick(qint64 workspaceId);
  void openCreateSpace();

  foundation::ConsumerScope scope_;
  QVBoxLayout* rows_;
  ArrowKeyRow* keys_ = nullptr;
  WorkspaceList workspaces_;
  std::optional<qint64> active_;
  std::optional<WorkspaceUnreadCounts> unread_;
  bool switching_ = false;
  QList<WorkspaceSwitcherRow*> rowWidgets_;
  QList<qint64> rowIds_;
};

}  // namespace halvoren
