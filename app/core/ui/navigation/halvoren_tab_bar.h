// HalvorenTabBar: the floating glass tab bar of the home screen: a pill with one tab per item and a highlight
// that slides under the selected tab (280 ms), and a round search button beside it. The home shell owns the
// selected index and decides what a tap means.
//
//   auto* bar = new HalvorenTabBar(items, 0, this);
//   bar->setOnSelected([this](int index) { onTab(index); });
//   bar->setOnSearch([this] { openSearch(); });
//   content->setBottomReserve(HalvorenTabBar::reserveOf(this));      // keep the last rows clear of the bar
//
// Keys: tabs "home-tab-" + index, the search button "home-search-button".
//
// UI thread only. The highlight slides on the widget's clock.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class ClockAnimation;
class HalvorenTab;
class TapTarget;

struct HalvorenTabItem {
  char32_t icon = 0;
  char32_t selectedIcon = 0;  // drawn from the fill face of the icon font
  // Paints the icon instead of the glyphs: (painter, box of `size`, colour, selected).
  std::function<void(QPainter&, const QRectF&, const QColor&, bool)> iconBuilder;
  QString label;
  int badgeCount = 0;
  bool enabled = true;
};

// The bottom space scrolling content leaves free: the bar's bottom inset (the system's bottom padding, at
// least 25) plus 78.
double tabBarReserve(double systemBottomPadding);

class HalvorenTabBar : public QWidget {
  Q_OBJECT

 public:
  HalvorenTabBar(QList<HalvorenTabItem> items, int selectedIndex, QWidget* parent = nullptr);
  ~HalvorenTabBar() override;

  // The reserve for the window of `widget` (desktop windows have no bottom padding).
  static double reserveOf(const QWidget* widget);

  void setItems(QList<HalvorenTabItem> items);
  void setSelectedIndex(int index);
  int selectedIndex() const { return selected_; }
  void setOnSelected(std::function<void(int)> onSelected);
  void setOnSearch(std::function<void()> onSearch);
  void setScrim(bool scrim);

  // The highlight's left edge within the pill's tab area, as it stands now.
  double highlightOffset() const;
  double tabWidth() const;
  const QList<HalvorenTabItem>& items() const { return items_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class HalvorenTab;
  QRectF pillBox() const;
  QRectF tabArea() const;
  void rebuildTabs();
  void relayout();

  QList<HalvorenTabItem> items_;
  int selected_;
  bool scrim_ = false;
  std::function<void(int)> onSelected_;
  QList<HalvorenTab*> tabs_;
  TapTarget* search_;
  double highlightFrom_ = 0;
  double highlightTo_ = 0;
  std::unique_ptr<ClockAnimation> slide_;
};

}  // namespace halvoren
