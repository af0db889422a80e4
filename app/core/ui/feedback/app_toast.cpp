#include "app/core/ui/feedback/app_toast.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/feedback_icons.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kPadH = 16;
constexpr double kPadV = 14;
constexpr double kIcon = 24;
constexpr double kGap = 12;
constexpr double kRadius = 16;
}  // namespace

AppToast::AppToast(FeedbackKind kind, QString message, std::optional<QString> actionLabel,
                   std::function<void()> onAction, QWidget* parent)
    : QWidget(parent), kind_(kind), message_(std::move(message)) {
  setAccessibleName(message_);
  installKitAccessibility();
  if (actionLabel && onAction) {
    action_ = new KitTextButton(this);
    action_->setObjectName(QStringLiteral("app-toast-action"));
    action_->setText(*actionLabel);
    action_->setStyle(TextStyles::calloutSemibold,
                      [kind](const QWidget* w) { return colors(w).toneOf(kind); });
    action_->setMetrics(8, 32, 8);
    action_->setOnTap(std::move(onAction));
  }
}

QRectF AppToast::messageBox(double width) const {
  const double left = kPadH + kIcon + kGap;
  double right = width - kPadH;
  if (action_) right -= action_->sizeHint().width() + kGap / 2;
  return QRectF(left, kPadV, std::max(0.0, right - left), 0);
}

int AppToast::heightForWidth(int width) const {
  const QRectF box = messageBox(width);
  const double text = textHeight(message_, kitFont(this, TextStyles::footnote), box.width(), {.maxLines = 0});
  double content = std::max(kIcon, text);
  if (action_) content = std::max<double>(content, action_->sizeHint().height());
  return static_cast<int>(std::ceil(content + 2 * kPadV));
}

QSize AppToast::sizeHint() const { return QSize(360, heightForWidth(360)); }

void AppToast::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (action_) {
    const QSize hint = action_->sizeHint();
    action_->setGeometry(static_cast<int>(width() - kPadH + 8 - hint.width()), (height() - hint.height()) / 2,
                         hint.width(), hint.height());
  }
}

void AppToast::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const QColor tone = c.toneOf(kind_);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const auto shape = roundedRect(box, kRadius);
  p.fillPath(shape, c.surfaceOf(kind_));
  p.setPen(QPen(withOpacity(tone, 0.22), 1));
  p.drawPath(shape);

  const QRectF textBox = messageBox(width());
  const QFont font = kitFont(this, TextStyles::footnote);
  const double textH = textHeight(message_, font, textBox.width(), {.maxLines = 0});
  const double contentH = std::max(kIcon, textH);
  const double top = (height() - contentH) / 2;
  paintIcon(p, QRectF(kPadH, (height() - kIcon) / 2, kIcon, kIcon), feedbackIcon(kind_), kIcon, tone);
  drawText(p, QRectF(textBox.left(), top + (contentH - textH) / 2, textBox.width(), textH), message_, font,
           tone, {.maxLines = 0});
}

}  // namespace halvoren
