#include "app/features/events/checkin/screen/check_in_message_view.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CheckInMessageView::CheckInMessageView(char32_t icon, const QString& text, QWidget* parent)
    : QWidget(parent), icon_(icon) {
  setObjectName(u"event-checkin-message"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(16);
  iconBox_ = new QWidget(this);
  iconBox_->setFixedSize(62, 62);
  column->addWidget(iconBox_, 0, Qt::AlignHCenter);
  auto* label = new KitLabel(
      text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(0);
  label->setObjectName(u"event-checkin-message-text"_s);
  column->addWidget(label);
}

void CheckInMessageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(iconBox_->geometry()), icon_, 62, kitColors(this).labelTertiary);
}

}  // namespace halvoren
