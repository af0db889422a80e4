#include "app/core/ui/inputs/otp_box.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "foundation/async/clock.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kRadius = 10;
constexpr double kStrongBorder = 2;
constexpr double kThinBorder = 1;
constexpr double kCursorWidth = 2;
constexpr double kCursorHeight = 28;
constexpr double kCursorRadius = 1;
constexpr qint64 kHalfBlinkMs = 500;
constexpr foundation::Duration kFrame{16};
constexpr TextStyle kDigitStyle{28, QFont::Bold, 0.38};
}  // namespace

OtpBox::OtpBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void OtpBox::setState(OtpBoxState state, std::optional<QString> digit) {
  const bool wasFocused = state_ == OtpBoxState::focused;
  state_ = state;
  digit_ = std::move(digit);
  if (state_ == OtpBoxState::focused && !wasFocused) blinkStart_ = clockOf(this).elapsed();
  syncBlink();
  update();
}

double OtpBox::cursorOpacity() const {
  if (state_ != OtpBoxState::focused) return 0;
  const qint64 t = (clockOf(this).elapsed() - blinkStart_).count() % (2 * kHalfBlinkMs);
  return t < kHalfBlinkMs ? static_cast<double>(t) / kHalfBlinkMs
                          : 1.0 - static_cast<double>(t - kHalfBlinkMs) / kHalfBlinkMs;
}

void OtpBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncBlink();
}

void OtpBox::hideEvent(QHideEvent* event) {
  blink_.cancel();
  QWidget::hideEvent(event);
}

void OtpBox::syncBlink() {
  const bool blinking = state_ == OtpBoxState::focused && isVisible();
  if (blinking && !blink_.isActive()) {
    blink_ = clockOf(this).periodic(kFrame, [this] { update(); });
  } else if (!blinking) {
    blink_.cancel();
  }
}

void OtpBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  const bool dark = isDarkTheme(this);
  double border = 0;
  QColor borderColor;
  switch (state_) {
    case OtpBoxState::focused:
      border = kStrongBorder;
      borderColor = c.accent;
      break;
    case OtpBoxState::error:
      border = kStrongBorder;
      borderColor = c.error;
      break;
    default:
      if (!dark) {
        border = kThinBorder;
        borderColor = k.separatorOpaque;
      }
  }
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  const auto shape = roundedRect(box, kRadius);
  p.fillPath(shape, dark ? kit(this).glassFillDark : c.background);
  if (border > 0) {
    p.setPen(QPen(borderColor, border));
    p.drawPath(shape);
  }
  if (state_ == OtpBoxState::focused) {
    p.setOpacity(cursorOpacity());
    const QRectF bar(rect().center().x() + 0.5 - kCursorWidth / 2,
                     rect().center().y() + 0.5 - kCursorHeight / 2, kCursorWidth, kCursorHeight);
    p.fillPath(roundedRect(bar, kCursorRadius), c.accent);
    return;
  }
  if (digit_ && (state_ == OtpBoxState::filled || state_ == OtpBoxState::error)) {
    drawText(p, QRectF(rect()), *digit_, kitFont(this, kDigitStyle),
             state_ == OtpBoxState::error ? c.error : k.labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
}

}  // namespace halvoren
