// HalvorenSegmentedBar: switches between the sections of a screen: a capsule-shaped glass track with one tab
// per segment, as equal-width tabs or as a horizontally scrolling strip; the selected tab is a raised
// capsule. Tabs carry a glyph, a label, a count badge and a red dot, and can answer a long press (a right
// click). The bar keeps no selection: the caller sets the new index after onChanged.
//
//   auto* bar = new HalvorenSegmentedBar({{.label = u"My"_s, .showDot = true, .dotKey =
//   u"tasks-my-attention-dot"_s},
//                                         {.label = u"All"_s, .badgeCount = 3}},
//                                        0, [this](int i) { bar_->setSelectedIndex(i); showSection(i); },
//                                        this);
//   bar->setScrollable(true);            // a strip; setCompact(true) shows glyphs only
//
// Keys: each tab is its segment's key, or "segmented-bar-tab-" + index; dots carry dotKey; the strip's scroll
// view carries scrollKey ("segmented-bar-scroll" by default).
// UI thread only. Press feedback runs on the widget's clock.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace halvoren {

class SegmentTab;

struct HalvorenSegment {
  std::optional<QString> label;
  std::optional<char32_t> icon;
  std::optional<char32_t> selectedIcon;  // `icon` when absent
  bool showDot = false;
  std::optional<QString> dotKey;
  // What the dot tells ("Needs your attention"), read after the label while the dot shows.
  std::optional<QString> dotSaid;
  int badgeCount = 0;
  // When given, screen readers read this instead of the tab's content (the label, the count, the dot's words).
  std::optional<QString> semanticLabel;
  std::optional<QString> key;

  bool operator==(const HalvorenSegment&) const = default;
};

class HalvorenSegmentedBar : public QWidget {
  Q_OBJECT

 public:
  HalvorenSegmentedBar(QList<HalvorenSegment> segments, int selectedIndex, std::function<void(int)> onChanged,
                       QWidget* parent = nullptr);

  void setSegments(QList<HalvorenSegment> segments);
  void setSelectedIndex(int index);
  void setOnChanged(std::function<void(int)> onChanged) { onChanged_ = std::move(onChanged); }
  // Long press or right click on a tab; without it those do nothing.
  void setOnLongPress(std::function<void(int)> onLongPress);
  void setScrollable(bool scrollable);
  void setCompact(bool compact);
  // Scroll the selected strip tab to the middle when it is first shown (once).
  void setRevealSelected(bool reveal) { revealSelected_ = reveal; }
  void setScrollKey(const QString& key);

  QList<HalvorenSegment> segments() const { return segments_; }
  int selectedIndex() const { return selectedIndex_; }
  bool isScrollable() const { return scrollable_; }
  bool isCompact() const { return compact_; }
  QWidget* tab(int index) const;
  QScrollArea* strip() const { return strip_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class SegmentTab;
  friend class SegmentRow;

  void rebuildTabs();
  void layoutTabs();
  void reveal();
  void tapped(int index);
  void longPressed(int index);

  QList<HalvorenSegment> segments_;
  int selectedIndex_;
  std::function<void(int)> onChanged_;
  std::function<void(int)> onLongPress_;
  bool scrollable_ = false;
  bool compact_ = false;
  bool revealSelected_ = false;
  bool revealed_ = false;
  QString scrollKey_ = QStringLiteral("segmented-bar-scroll");
  QScrollArea* strip_ = nullptr;
  QWidget* row_ = nullptr;
  QList<SegmentTab*> tabs_;
};

}  // namespace halvoren
