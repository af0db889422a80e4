#include "app/core/ui/navigation/halvoren_tab_bar.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/navigation/halvoren_tab.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kMinBottomInset = 25;
constexpr double kBarHeight = 78;  // 16 above + 62
constexpr double kSide = 25;
constexpr double kTop = 16;
constexpr double kPillHeight = 62;
constexpr double kSearch = 62;
constexpr double kSearchGap = 8;
constexpr double kPillPadH = 4;
constexpr double kPillPadV = 3;
constexpr foundation::Duration kSlide{280};

// The round glass search button.
class SearchButton : public TapTarget {
 public:
  explicit SearchButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("home-search-button"));
    setAccessibleName(QStringLiteral("Search"));
    applyGlassShadow(this, std::nullopt);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlass(p, this, QRectF(rect()), std::nullopt);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(p, circle);
    paintIcon(p, QRectF(rect()), Icons::magnifyingGlass, 24, kitColors(this).textStrong);
  }
};

}  // namespace

double tabBarReserve(double systemBottomPadding) {
  return std::max(systemBottomPadding, kMinBottomInset) + kBarHeight;
}

double HalvorenTabBar::reserveOf(const QWidget*) { return tabBarReserve(0); }

HalvorenTabBar::HalvorenTabBar(QList<HalvorenTabItem> items, int selectedIndex, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), selected_(selectedIndex), search_(new SearchButton(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(tabBarReserve(0)));
  rebuildTabs();
}

HalvorenTabBar::~HalvorenTabBar() = default;

QSize HalvorenTabBar::sizeHint() const { return QSize(375, static_cast<int>(tabBarReserve(0))); }

void HalvorenTabBar::setItems(QList<HalvorenTabItem> items) {
  items_ = std::move(items);
  rebuildTabs();
}

void HalvorenTabBar::setSelectedIndex(int index) {
  if (index == selected_) return;
  highlightFrom_ = highlightOffset();
  selected_ = index;
  highlightTo_ = selected_ * tabWidth();
  if (!slide_) {
    slide_ = std::make_unique<ClockAnimation>(clockOf(this), kSlide);
    slide_->setCurves(easeOutCubic, easeOutCubic);
    slide_->setOnTick([this] { update(); });
  }
  slide_->setValue(0);
  slide_->forward();
  // The tab colours change at once.
  for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->setChecked(i == selected_);
  update();
}

void HalvorenTabBar::setOnSelected(std::function<void(int)> onSelected) {
  onSelected_ = std::move(onSelected);
  rebuildTabs();
}

void HalvorenTabBar::setOnSearch(std::function<void()> onSearch) { search_->setOnTap(std::move(onSearch)); }

void HalvorenTabBar::setScrim(bool scrim) {
  scrim_ = scrim;
  update();
}

double HalvorenTabBar::tabWidth() const {
  return items_.isEmpty() ? 0.0 : tabArea().width() / static_cast<double>(items_.size());
}

double HalvorenTabBar::highlightOffset() const {
  if (!slide_ || !slide_->isAnimating()) return selected_ * tabWidth();
  const double v = slide_->curvedValue();
  return highlightFrom_ + (highlightTo_ - highlightFrom_) * v;
}

QRectF HalvorenTabBar::pillBox() const {
  return QRectF(kSide, kTop, std::max(0.0, width() - 2 * kSide - kSearchGap - kSearch), kPillHeight);
}

QRectF HalvorenTabBar::tabArea() const {
  return pillBox().adjusted(kPillPadH, kPillPadV, -kPillPadH, -kPillPadV);
}

void HalvorenTabBar::rebuildTabs() {
  qDeleteAll(tabs_);
  tabs_.clear();
  for (int i = 0; i < items_.size(); ++i) {
    auto* tab = new HalvorenTab(this, i);
    tab->setObjectName(QStringLiteral("home-tab-%1").arg(i));
    tab->setChecked(i == selected_);
    if (items_[i].enabled && onSelected_) tab->setOnTap([this, i] { onSelected_(i); });
    tab->show();
    tabs_.append(tab);
  }
  relayout();
}

void HalvorenTabBar::relayout() {
  const QRectF area = tabArea();
  const double w = tabWidth();
  for (int i = 0; i < tabs_.size(); ++i) {
    tabs_[i]->setGeometry(QRectF(area.left() + i * w, area.top(), w, area.height()).toRect());
  }
  const QRectF pill = pillBox();
  search_->setGeometry(QRectF(pill.right() + kSearchGap, kTop, kSearch, kSearch).toRect());
}

void HalvorenTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void HalvorenTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  if (scrim_) {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, withOpacity(k.bgPrimary, 0));
    gradient.setColorAt(0.25, withOpacity(k.bgPrimary, 0));
    gradient.setColorAt(1.0, k.bgPrimary);
    p.fillRect(rect(), gradient);
  }
  const QRectF pill = pillBox();
  paintShadow(p, pillPath(pill), QColor(0, 0, 0, 31), {0, 8}, 40);
  paintGlass(p, this, pill, std::nullopt);
  const QRectF area = tabArea();
  if (!items_.isEmpty()) {
    const QRectF highlight(area.left() + highlightOffset(), area.top(), tabWidth(), area.height());
    p.fillPath(pillPath(highlight), withOpacity(colors(this).accent, 0.16));
  }
}

}  // namespace halvoren
