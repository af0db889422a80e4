#include "app/core/ui/common/error_banner_box.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

ErrorBannerBox::ErrorBannerBox(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 10);
  text_ = new KitLabel(
      QString(), TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).error; }, this);
  text_->setMaxLines(0);
  layout->addWidget(text_);
}

void ErrorBannerBox::setText(const QString& text) { text_->setText(text); }

void ErrorBannerBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colors(this).error, 1));
  p.setBrush(withOpacity(colors(this).error, 0.06));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace halvoren
