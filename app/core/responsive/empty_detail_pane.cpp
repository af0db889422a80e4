#include "app/core/responsive/empty_detail_pane.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kPadH = 24;
constexpr double kIcon = 48;
constexpr double kIconGap = 16;
constexpr double kActionGap = 24;
}  // namespace

EmptyDetailPane::EmptyDetailPane(char32_t icon, QString message, QWidget* action, QWidget* parent)
    : QWidget(parent), icon_(icon), message_(std::move(message)), action_(action) {
  if (action_) action_->setParent(this);
}

EmptyDetailPane::Layout EmptyDetailPane::layoutFor(QSize size) const {
  const double width = std::max(0.0, size.width() - 2 * kPadH);
  const QFont font = kitFont(this, TextStyles::body);
  const double textH =
      messageText_.height(message_, font, width, {.maxLines = 0, .alignment = Qt::AlignHCenter});
  const QSize actionSize =
      action_ ? action_->sizeHint().boundedTo(QSize(static_cast<int>(width), 10000)) : QSize();
  const double total = kIcon + kIconGap + textH + (action_ ? kActionGap + actionSize.height() : 0);
  double y = (size.height() - total) / 2;
  Layout layout;
  layout.icon = QRectF((size.width() - kIcon) / 2, y, kIcon, kIcon);
  y += kIcon + kIconGap;
  layout.message = QRectF(kPadH, y, width, textH);
  y += textH + kActionGap;
  if (action_) {
    layout.action = QRect(static_cast<int>((size.width() - actionSize.width()) / 2), static_cast<int>(y),
                          actionSize.width(), actionSize.height());
  }
  return layout;
}

void EmptyDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (action_) action_->setGeometry(layoutFor(size()).action);
}

void EmptyDetailPane::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  p.fillRect(rect(), k.bgSecondary);
  const Layout layout = layoutFor(size());
  paintIcon(p, layout.icon, icon_, kIcon, k.labelTertiary);
  messageText_.draw(p, layout.message, message_, kitFont(this, TextStyles::body), k.labelSecondary,
                    {.maxLines = 0, .alignment = Qt::AlignHCenter});
}

}  // namespace halvoren
