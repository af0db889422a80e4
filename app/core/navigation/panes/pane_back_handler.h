// PaneBackHandler: the back handling around a two-pane layout. While its pane is the visible slot of the home
// shell and a detail is open (or pages are pushed in the pane), a back request does not leave the screen:
// with pages pushed it pops the top one, else it closes the detail. Otherwise back leaves the screen as
// usual.
//
//   auto* back = new PaneBackHandler(pane, twoPane);
//   back->setActive(isVisibleSlot);
//   back->setHasDetail(selectedId.has_value());
//   back->setOnCloseDetail([this] { clearSelection(); });
//   router->setPopVeto(pageKey, back->popVeto());        // the router asks before it pops the screen's page
//
// UI thread only. Owns its child; holds the controller weakly.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PaneNavigatorController;

class PaneBackHandler : public QWidget {
  Q_OBJECT

 public:
  PaneBackHandler(PaneNavigatorController* controller, QWidget* child, QWidget* parent = nullptr);

  void setActive(bool active) { active_ = active; }
  void setHasDetail(bool hasDetail) { hasDetail_ = hasDetail; }
  void setOnCloseDetail(std::function<void()> onCloseDetail) { onCloseDetail_ = std::move(onCloseDetail); }
  QWidget* child() const { return child_; }

  // Whether a back request would be kept from leaving the screen now.
  bool blocksLeaving() const;
  // Handles a back request: true when it was kept (a pane page popped or the detail closed), false when the
  // screen may be left.
  bool handleBackRequest();
  // A router pop veto that routes the request here (true keeps the page). Safe after this widget is gone.
  std::function<bool()> popVeto();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<PaneNavigatorController> controller_;
  QWidget* child_;
  bool active_ = false;
  bool hasDetail_ = false;
  std::function<void()> onCloseDetail_;
};

}  // namespace halvoren
