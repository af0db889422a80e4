#include "app/core/ui/inputs/halvoren_segmented_bar.h"

#include "app/core/motion/pressable.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/segmented_tab_style.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScroller>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kStripHeight = 44;
constexpr double kEqualHeight = 41;
constexpr double kSegmentedBarPadX = 16;
constexpr double kTrackRadius = 296;
constexpr double kInset = 3;
constexpr double kCompactWidth = 38;
constexpr double kCompactRadius = 1000;
constexpr double kTabRadius = 20;
constexpr double kStripTabPadX = 12;
constexpr double kStripGlyph = 18;
constexpr double kEqualGlyph = 16;
constexpr double kCompactGlyph = 20;
constexpr double kStripGap = 6;
constexpr double kEqualGap = 4;
constexpr double kBadge = 18;
constexpr double kCompactBadge = 16;
constexpr double kDot = 7;
constexpr TextStyle kLabelStyle{13, QFont::Medium, -0.08};

// What a tab shows, as a reader hears it: its label, its count and what its dot tells.
QString saidContent(const HalvorenSegment& s, bool compact) {
  QStringList parts;
  if (s.label && !s.label->isEmpty()) parts.append(*s.label);
  if (s.badgeCount > 0) parts.append(QString::number(s.badgeCount));
  if (s.showDot && !compact && s.dotSaid && !s.dotSaid->isEmpty()) parts.append(*s.dotSaid);
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// One tab: paints its glyph, label and dot (its plate is painted by the row behind it, so the raised plate's
// shadow is not clipped by the tab's own bounds).
class SegmentTab : public ToggleTarget {
 public:
  SegmentTab(HalvorenSegmentedBar* bar, int index, QWidget* parent)
      : ToggleTarget(ToggleKind::tab, parent),
        bar_(bar),
        index_(index),
        press_(this, PressEffect::shrink, PressHaptic::selection),
        badge_(new CountBadge(0, this)),
        dot_(new QWidget(this)) {
    const HalvorenSegment& s = segment();
    setObjectName(s.key.value_or(QStringLiteral("segmented-bar-tab-%1").arg(index)));
    setAccessibleName(s.semanticLabel.value_or(saidContent(s, bar_->compact_)));
    setChecked(bar_->selectedIndex_ == index_);
    badge_->setCount(s.badgeCount);
    badge_->setStyle(bar_->compact_ ? kCompactBadge : kBadge, std::nullopt, TextStyles::caption2Semibold);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->setVisible(s.badgeCount > 0);
    dot_->setObjectName(s.dotKey.value_or(QStringLiteral("segmented-bar-dot-%1").arg(index)));
    dot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot_->setVisible(s.showDot && !bar_->compact_);
    setOnTap([this] { bar_->tapped(index_); });
    syncLongPress();
  }

  const HalvorenSegment& segment() const { return bar_->segments_[index_]; }
  bool selected() const { return isChecked(); }
  double pressScale() const { return press_.scale(); }

  void syncLongPress() {
    if (bar_->onLongPress_) {
      setOnLongPress([this] { bar_->longPressed(index_); });
    } else {
      setOnLongPress(nullptr);
    }
  }

  double gap() const { return bar_->scrollable_ ? kStripGap : kEqualGap; }
  double glyphSize() const { return bar_->scrollable_ ? kStripGlyph : kEqualGlyph; }

  double labelWidth() const {
    const auto& s = segment();
    return s.label ? textWidth(*s.label, kitFont(this, kLabelStyle)) : 0;
  }

  // The width of the glyph, label, badge and dot with their gaps.
  double contentWidth(double labelW) const {
    const auto& s = segment();
    QList<double> parts;
    if (s.icon || s.selectedIcon) parts << glyphSize();
    if (s.label) parts << labelW;
    if (s.badgeCount > 0) parts << badge_->sizeHint().width();
    if (s.showDot) parts << kDot;
    double w = 0;
    for (double p : parts) w += p;
    if (parts.size() > 1) w += gap() * (parts.size() - 1);
    return w;
  }

  double naturalWidth() const {
    if (bar_->compact_) return kCompactWidth;
    return contentWidth(labelWidth()) + (bar_->scrollable_ ? 2 * kStripTabPadX : 0);
  }

  void placeChildren() {
    if (bar_->compact_) {
      const QSize b = badge_->sizeHint();
      badge_->setGeometry(width() - b.width(), 1, b.width(), b.height());
      return;
    }
    const Layout l = layout();
    const QSize b = badge_->sizeHint();
    badge_->setGeometry(QRectF(l.badgeLeft, (height() - b.height()) / 2.0, b.width(), b.height()).toRect());
    dot_->setGeometry(QRectF(l.dotLeft, (height() - kDot) / 2, kDot, kDot).toRect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    press_.applyScale(p, QRectF(rect()));
    // The row paints the plate: let it follow the press.
    if (press_.scale() != paintedScale_) {
      paintedScale_ = press_.scale();
      if (parentWidget()) parentWidget()->update();
    }
    const auto& s = segment();
    const QColor ink = kitColors(this).labelPrimary;
    const std::optional<char32_t> glyph = selected() && s.selectedIcon ? s.selectedIcon : s.icon;
    if (bar_->compact_) {
      if (glyph) paintIcon(p, QRectF(rect()), *glyph, kCompactGlyph, ink);
      return;
    }
    const Layout l = layout();
    if (glyph)
      paintIcon(p, QRectF(l.glyphLeft, (height() - glyphSize()) / 2, glyphSize(), glyphSize()), *glyph,
                glyphSize(), ink);
    if (s.label) {
      drawText(p, QRectF(l.labelLeft, 0, l.labelWidth, height()), *s.label, kitFont(this, kLabelStyle), ink,
               {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignVCenter, .wrap = false});
    }
    if (s.showDot) {
      p.setPen(Qt::NoPen);
      p.setBrush(colors(this).destructive);
      p.drawEllipse(QRectF(l.dotLeft, (height() - kDot) / 2, kDot, kDot));
    }
  }
  void resizeEvent(QResizeEvent*) override { placeChildren(); }

 private:
  struct Layout {
    double glyphLeft = 0;
    double labelLeft = 0;
    double labelWidth = 0;
    double badgeLeft = 0;
    double dotLeft = 0;
  };

  // Centred content; with equal tabs the label shrinks (and is cut) when the tab is too narrow.
  Layout layout() const {
    const auto& s = segment();
    const double pad = bar_->scrollable_ ? kStripTabPadX : 0;
    const double available = std::max(0.0, width() - 2 * pad);
    double labelW = labelWidth();
    const double full = contentWidth(labelW);
    if (full > available && s.label) labelW = std::max(0.0, labelW - (full - available));
    double x = pad + std::max(0.0, (available - contentWidth(labelW)) / 2);
    Layout l;
    if (s.icon || s.selectedIcon) {
      l.glyphLeft = x;
      x += glyphSize() + gap();
    }
    if (s.label) {
      l.labelLeft = x;
      l.labelWidth = labelW;
      x += labelW + gap();
    }
    if (s.badgeCount > 0) {
      l.badgeLeft = x;
      x += badge_->sizeHint().width() + gap();
    }
    l.dotLeft = x;
    return l;
  }

  HalvorenSegmentedBar* bar_;
  int index_;
  Pressable press_;
  double paintedScale_ = 1.0;
  CountBadge* badge_;
  QWidget* dot_;
};

// Holds the tabs and paints their plates under them.
class SegmentRow : public QWidget {
 public:
  SegmentRow(HalvorenSegmentedBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = bar_->compact_ ? kCompactRadius : kTabRadius;
    for (SegmentTab* tab : bar_->tabs_) {
      if (!tab->selected()) continue;
      QRectF box(tab->geometry());
      const double s = tab->pressScale();
      box = QRectF(box.center() - QPointF(box.width() * s / 2, box.height() * s / 2), box.size() * s);
      paintSegmentedTab(p, this, box, radius, true);
    }
  }

 private:
  HalvorenSegmentedBar* bar_;
};

HalvorenSegmentedBar::HalvorenSegmentedBar(QList<HalvorenSegment> segments, int selectedIndex,
                                           std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      segments_(std::move(segments)),
      selectedIndex_(selectedIndex),
      onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("halvoren-segmented-bar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  rebuildTabs();
}

QWidget* HalvorenSegmentedBar::tab(int index) const { return tabs_.value(index); }

void HalvorenSegmentedBar::setSegments(QList<HalvorenSegment> segments) {
  // Owners re-send their segments on every change of their state: rebuilding the same tabs would drop a press
  // in progress (the tab under the pointer is deleted before the release) and relay out the bar.
  if (segments == segments_ && !tabs_.isEmpty()) return;
  segments_ = std::move(segments);
  rebuildTabs();
}

void HalvorenSegmentedBar::setSelectedIndex(int index) {
  if (selectedIndex_ == index) return;
  selectedIndex_ = index;
  for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->setChecked(i == index);
  if (row_) row_->update();
}

void HalvorenSegmentedBar::setOnLongPress(std::function<void(int)> onLongPress) {
  onLongPress_ = std::move(onLongPress);
  for (SegmentTab* t : tabs_) t->syncLongPress();
}

void HalvorenSegmentedBar::setScrollable(bool scrollable) {
  if (scrollable_ == scrollable) return;
  scrollable_ = scrollable;
  rebuildTabs();
}

void HalvorenSegmentedBar::setCompact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  rebuildTabs();
}

void HalvorenSegmentedBar::setScrollKey(const QString& key) {
  scrollKey_ = key;
  if (strip_) strip_->setObjectName(key);
}

void HalvorenSegmentedBar::tapped(int index) {
  if (onChanged_) onChanged_(index);
}

void HalvorenSegmentedBar::longPressed(int index) {
  if (onLongPress_) onLongPress_(index);
}

void HalvorenSegmentedBar::rebuildTabs() {
  // New tabs (a count or a dot changed) stand where the old ones stood in the Tab order, not after the
  // window's last control, and the tab that had the keyboard hands it to its successor. The strip owns the
  // row of a strip.
  RebuiltPart rebuilt({strip_ ? static_cast<QWidget*>(strip_) : row_});
  tabs_.clear();
  strip_ = nullptr;
  row_ = nullptr;
  if (scrollable_) {
    // A plain area, not the kit's ScrollPageArea: the bar reveals its selected tab itself on the first
    // frame, and the kit's area would follow the focus the window hands the first tab and scroll it away.
    strip_ = new QScrollArea(this);
    // Its tabs are the stops (Tab among them scrolls the next into view): the strip itself is none.
    strip_->setFocusPolicy(Qt::NoFocus);
    strip_->setObjectName(scrollKey_);
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setWidgetResizable(false);
    strip_->viewport()->setAutoFillBackground(false);
    // A strip wider than the bar can be dragged sideways.
    QScroller::grabGesture(strip_->viewport(), QScroller::LeftMouseButtonGesture);
    row_ = new SegmentRow(this, nullptr);
    setScrollPageWidget(strip_, row_);
  } else {
    row_ = new SegmentRow(this, this);
  }
  for (int i = 0; i < segments_.size(); ++i) tabs_.append(new SegmentTab(this, i, row_));
  updateGeometry();
  // Placed before they show: a child shown without a size in a parent without a layout is sized to its own
  // hint first, which for the strip means the metrics of a font no one draws with.
  layoutTabs();
  if (strip_) strip_->show();
  row_->show();
  for (SegmentTab* t : tabs_) t->show();
  rebuilt.place(strip_ ? static_cast<QWidget*>(strip_) : row_);
  rebuilt.handBack(this);
  rebuilt.drop();
}

QSize HalvorenSegmentedBar::sizeHint() const {
  const double h = scrollable_ ? kStripHeight : kEqualHeight;
  double w = 2 * kSegmentedBarPadX + 2 * kInset;
  for (const SegmentTab* t : tabs_) w += t->naturalWidth() + kInset;
  return QSize(static_cast<int>(std::ceil(std::max(w, 200.0))), static_cast<int>(h));
}

QSize HalvorenSegmentedBar::minimumSizeHint() const {
  return QSize(static_cast<int>(2 * kSegmentedBarPadX + 2 * kInset), sizeHint().height());
}

void HalvorenSegmentedBar::resizeEvent(QResizeEvent*) { layoutTabs(); }

void HalvorenSegmentedBar::layoutTabs() {
  const QRectF track = QRectF(rect()).adjusted(kSegmentedBarPadX, 0, -kSegmentedBarPadX, 0);
  if (scrollable_) {
    strip_->setGeometry(track.toRect());
    double x = kInset;
    for (SegmentTab* t : tabs_) {
      // Whole pixels, rounded up, so that the label is never cut by rounding.
      const double w = std::ceil(t->naturalWidth()) + 1;
      t->setGeometry(QRectF(x, kInset, w, kStripHeight - 2 * kInset).toRect());
      x += w + kInset;
    }
    row_->resize(static_cast<int>(std::ceil(std::max(x, track.width()))), static_cast<int>(kStripHeight));
  } else {
    row_->setGeometry(track.toRect());
    const QRectF inner = QRectF(QPointF(0, 0), track.size()).adjusted(kInset, kInset, -kInset, -kInset);
    const int n = static_cast<int>(tabs_.size());
    for (int i = 0; i < n; ++i) {
      const double w = inner.width() / n;
      tabs_[i]->setGeometry(QRectF(inner.left() + i * w, inner.top(), w, inner.height()).toRect());
    }
  }
  for (SegmentTab* t : tabs_) t->placeChildren();
  row_->update();
}

void HalvorenSegmentedBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (revealed_ || !revealSelected_ || !scrollable_) return;
  revealed_ = true;
  // After the first frame, when the strip knows its size.
  QPointer<HalvorenSegmentedBar> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) self->reveal();
      },
      Qt::QueuedConnection);
}

void HalvorenSegmentedBar::reveal() {
  SegmentTab* t = tabs_.value(selectedIndex_);
  if (!t || !strip_) return;
  QScrollBar* bar = strip_->horizontalScrollBar();
  const int target = t->geometry().center().x() - strip_->viewport()->width() / 2;
  bar->setValue(std::clamp(target, bar->minimum(), bar->maximum()));
}

void HalvorenSegmentedBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(kSegmentedBarPadX, 0, -kSegmentedBarPadX, 0);
  const double radius = std::min(kTrackRadius, track.height() / 2);
  paintGlass(p, this, track, radius);
  p.fillPath(roundedRect(track, radius), segmentedTrackColor(this));
}

}  // namespace halvoren
