#include "app/core/ui/feedback/feedback_inline.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/feedback/feedback_icons.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kFeedbackInlineIcon = 16;
constexpr double kFeedbackInlineGap = 8;
}  // namespace

FeedbackInline::FeedbackInline(FeedbackKind kind, QString message, QWidget* parent)
    : QWidget(parent), kind_(kind), message_(std::move(message)) {
  // The name is read from the message rather than set on the widget: setting it tells the reader the name
  // changed, and a reader speaks a live region's new name at once, even from a line made hidden (a failure
  // line built ready for a failure that never comes).
  installKitAccessibility();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FeedbackInline::setMessage(QString message) {
  if (message == message_) return;
  message_ = std::move(message);
  notifyAccessibleName(this);
  updateGeometry();
  update();
}

int FeedbackInline::heightForWidth(int width) const {
  const double text = textHeight(message_, kitFont(this, TextStyles::footnote),
                                 width - kFeedbackInlineIcon - kFeedbackInlineGap, {.maxLines = 0});
  return static_cast<int>(std::ceil(std::max(kFeedbackInlineIcon, text)));
}

QSize FeedbackInline::sizeHint() const { return QSize(320, heightForWidth(320)); }

void FeedbackInline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tone = colors(this).toneOf(kind_);
  const QFont font = kitFont(this, TextStyles::footnote);
  // The icon sits on the first line of the text.
  const double firstLine = QFontMetricsF(font).height();
  paintIcon(p,
            QRectF(0, std::max(0.0, (firstLine - kFeedbackInlineIcon) / 2), kFeedbackInlineIcon,
                   kFeedbackInlineIcon),
            feedbackIcon(kind_), kFeedbackInlineIcon, tone);
  drawText(p,
           QRectF(kFeedbackInlineIcon + kFeedbackInlineGap, 0,
                  width() - kFeedbackInlineIcon - kFeedbackInlineGap, height()),
           message_, font, tone, {.maxLines = 0});
}

}  // namespace halvoren
