#include "app/core/ui/glass/glass_icon_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/name_tool_tip.h"
#include "app/core/ui/glass/glass_surface.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
constexpr double kDot = 8;
constexpr double kDotInset = 5;
}  // namespace

void paintGlassAccentDot(QPainter& painter, const QWidget* widget, const QRectF& box) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors(widget).accent);
  painter.drawEllipse(QRectF(box.right() - kDotInset - kDot, box.top() + kDotInset, kDot, kDot));
  painter.restore();
}

GlassIconButton::GlassIconButton(char32_t icon, QString label, QWidget* parent)
    : TapTarget(parent),
      icon_(icon),
      dotMarker_(new QWidget(this)),
      press_(this, PressEffect::grow, PressHaptic::selection) {
  setAccessibleName(label);
  setFixedSize(buttonSize_, buttonSize_);
  // The dot is painted by the button; this empty child carries its key so that tests and tools can find it.
  dotMarker_->setObjectName(QStringLiteral("glass-icon-button-dot"));
  dotMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dotMarker_->hide();
  applyGlassShadow(this, std::nullopt);
  callbacksChanged();
}

void GlassIconButton::setDot(bool dot) {
  const bool changed = dot != dot_;
  dot_ = dot;
  dotMarker_->setVisible(dot);
  dotMarker_->setGeometry(static_cast<int>(buttonSize_ - kDotInset - kDot), static_cast<int>(kDotInset),
                          static_cast<int>(kDot), static_cast<int>(kDot));
  // Read as selected while the dot is shown: a state the reader says in its own language, not a word of ours.
  if (changed) {
    notifyAccessibleState(this);
    update();
  }
}

void GlassIconButton::setIconStyle(IconStyle style) {
  if (iconStyle_ == style) return;
  iconStyle_ = style;
  update();
}

void GlassIconButton::setSizes(int buttonSize, int iconSize) {
  buttonSize_ = buttonSize;
  iconSize_ = iconSize;
  setFixedSize(buttonSize, buttonSize);
  setDot(dot_);
}

void GlassIconButton::callbacksChanged() { press_.setEnabled(isEnabled()); }

void GlassIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  press_.applyScale(p, rect());
  const QRectF box(rect());
  paintGlass(p, this, box, std::nullopt);
  // A button without its callback is dimmed; the glass behind it stays.
  if (!isEnabled()) p.setOpacity(0.4);
  QPainterPath circle;
  circle.addEllipse(box);
  paintInk(p, circle);
  paintIcon(p, box, icon_, iconSize_, kitColors(this).textStrong, iconStyle_);
  if (dot_) paintGlassAccentDot(p, this, box);
}

bool GlassIconButton::event(QEvent* event) {
  return showNameAsToolTip(this, event) || TapTarget::event(event);
}

}  // namespace halvoren
