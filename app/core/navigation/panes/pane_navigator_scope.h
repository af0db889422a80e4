// PaneNavigatorScope: gives the widgets inside a master-detail screen its pane controller. adaptivePush asks
// for the nearest one to decide whether a location opens in the pane or on the main router.
//
//   auto* scope = new PaneNavigatorScope(pane, new PaneBackHandler(pane, twoPane), this);
//   PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(someDescendant);   // null outside any pane
//
// UI thread only. Owns its child; holds the controller weakly.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class PaneNavigatorController;

class PaneNavigatorScope : public QWidget {
  Q_OBJECT

 public:
  PaneNavigatorScope(PaneNavigatorController* controller, QWidget* child, QWidget* parent = nullptr);

  PaneNavigatorController* controller() const { return controller_; }
  QWidget* child() const { return child_; }

  // The controller of the nearest scope among `widget` and its ancestors, or null.
  static PaneNavigatorController* maybeOf(const QWidget* widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<PaneNavigatorController> controller_;
  QWidget* child_;
};

}  // namespace halvoren
