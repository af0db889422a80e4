#include "app/features/giving/presentation/covenant_confirmed_check.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

CovenantConfirmedCheck::CovenantConfirmedCheck(QWidget* parent) : QWidget(parent) {
  setObjectName(u"showcase-covenant-confirmed-check"_s);
  setFixedSize(20, 20);
}

void CovenantConfirmedCheck::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintIcon(painter, QRectF(rect()), Icons::check, 20, colors(this).success, IconStyle::bold);
}

}  // namespace halvoren
