// The workspace switcher: a sheet listing the user's workspaces (logo, name, kind and role), the active one
// checked, that moves the session to the workspace tapped.
//
//   showWorkspaceSwitcherSheet(this, container);      // from the chats screen's "Other spaces" row
//
// While a switch runs every other row shows a spinner and none reacts; a success closes the sheet, a failure
// shows the error toast and leaves the sheet open (and the session on its workspace). Row keys:
// "workspace-switcher-row-<id>". UI thread only; the container must outlive the sheet.
#pragma once

#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/ui/common/tap_target.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace halvoren {

class HalvorenAvatar;
class Spinner;

void showWorkspaceSwitcherSheet(QWidget* context, foundation::ProviderContainer& container);

class WorkspaceSwitcherRow : public TapTarget {
  Q_OBJECT

 public:
  WorkspaceSwitcherRow(const api::WorkspaceListItemResponse& workspace, const QString& subtitle,
                       QWidget* parent);

  // Active: the accent name and the check; busy: another switch runs (a spinner, no taps).
  void setState(bool active, bool busy);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString name_;
  QString subtitle_;
  bool active_ = false;
  bool busy_ = false;
  HalvorenAvatar* avatar_;
  Spinner* spinner_;
};

class WorkspaceSwitcherView : public QWidget {
  Q_OBJECT

 public:
  WorkspaceSwitcherView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void rebuild();
  void restate();
  void pick(qint64 workspaceId);

  foundation::ConsumerScope scope_;
  QVBoxLayout* rows_;
  WorkspaceList workspaces_;
  std::optional<qint64> active_;
  bool switching_ = false;
  QList<WorkspaceSwitcherRow*> rowWidgets_;
  QList<qint64> rowIds_;
};

}  // namespace halvoren
