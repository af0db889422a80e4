#include "app/features/chat/presentation/scroll_to_bottom_fab.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr int kFabWidth = 44;
constexpr int kFabHeight = 54;
constexpr double kCircle = 44;
constexpr double kHiddenScale = 0.85;
constexpr double kGlyphSize = 20;
constexpr double kBadgeSize = 20;
constexpr char32_t kCaretDown = 0xE136;
constexpr foundation::Duration kFade{160};

}  // namespace

ScrollToBottomFab::ScrollToBottomFab(QWidget* parent)
    : TapTarget(parent),
      animation_(clockOf(parent), kFade),
      press_(this, PressEffect::grow, PressHaptic::selection),
      badge_(new CountBadge(0, this)) {
  setObjectName(QStringLiteral("message-list-scroll-to-bottom"));
  setFixedSize(kFabWidth, kFabHeight);
  animation_.setCurves(easeOutCubic, easeOutCubic);
  animation_.setOnTick([this] {
    update();
    badge_->setVisible(count_ > 0 && animation_.value() > 0);
  });
  badge_->setStyle(kBadgeSize, std::nullopt, TextStyles::caption2Semibold);  // on the accent
  badge_->hide();
  press_.setEnabled(false);
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QSize ScrollToBottomFab::sizeHint() const { return {kFabWidth, kFabHeight}; }

void ScrollToBottomFab::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  press_.setEnabled(shown);
  // Hidden, it takes neither the keyboard nor a press.
  if (shown) {
    setOnTap([this] { emit pressed(); });
  } else {
    setOnTap({});
  }
  // Hidden, it lets clicks through to the list below.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  shown ? animation_.forward() : animation_.reverse();
}

void ScrollToBottomFab::setCount(int count) {
  count_ = count;
  badge_->setCount(count);
  const QSize size = badge_->sizeHint();
  badge_->setGeometry((kFabWidth - size.width()) / 2, 0, size.width(), size.height());
  badge_->setVisible(count > 0 && animation_.value() > 0);
}

void ScrollToBottomFab::setLabel(const QString& label) { setAccessibleName(label); }

void ScrollToBottomFab::paintEvent(QPaintEvent*) {
  const double t = animation_.curvedValue();
  if (t <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(t);
  const QRectF circle((kFabWidth - kCircle) / 2, kFabHeight - kCircle, kCircle, kCircle);
  const double scale = kHiddenScale + (1 - kHiddenScale) * t;
  painter.translate(circle.center());
  painter.scale(scale, scale);
  painter.translate(-circle.center());
  press_.applyScale(painter, circle);
  QPainterPath shape;
  shape.addEllipse(circle);
  const auto kit = kitColors(this);
  paintShadow(painter, shape, withOpacity(Qt::black, 0.16), {0, 2}, 6);
  painter.fillPath(shape, kit.bgPrimaryElevated);
  paintIcon(painter, circle, kCaretDown, kGlyphSize, kit.labelPrimary);
}

}  // namespace halvoren
