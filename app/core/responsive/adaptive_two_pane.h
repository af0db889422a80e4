// AdaptiveTwoPane: the master-detail layout of the module screens. In the two-pane layout the master list
// (masterWidth wide) and the detail pane sit side by side with a divider; a collapsible master can be folded
// away with the chevron on the divider and brought back with the chevron at the left edge. Below the two-pane
// layout only the master is shown (the detail is reached by navigation).
//
//   auto* panes = new AdaptiveTwoPane(chatList, paneNavigator, this);
//   panes->setCollapsible(true);
//   panes->setOnToggleCollapsed([this] { collapsed_ = !collapsed_; panes_->setCollapsed(collapsed_); });
//
// The collapsed flag belongs to the screen: the control only reports the chevron tap. A screen without the
// toggle callback gets disabled chevrons.
//
// UI thread only. Owns the master and detail widgets.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PaneBounds;
class PaneChevronButton;

class AdaptiveTwoPane : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { masterOnly, detailOnly, both };

  AdaptiveTwoPane(QWidget* master, QWidget* detail, QWidget* parent = nullptr);

  void setMasterWidth(int width);
  void setCollapsible(bool collapsible);
  void setCollapsed(bool collapsed);
  void setOnToggleCollapsed(std::function<void()> onToggle);

  Mode mode() const;
  QWidget* master() const { return master_; }
  QWidget* detail() const { return detail_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void relayout();

  QWidget* master_;
  QWidget* detail_;
  PaneBounds* masterBounds_;
  PaneBounds* detailBounds_;
  PaneChevronButton* collapseButton_;
  PaneChevronButton* expandButton_;
  int masterWidth_ = 360;
  bool collapsible_ = false;
  bool collapsed_ = false;
};

}  // namespace halvoren
