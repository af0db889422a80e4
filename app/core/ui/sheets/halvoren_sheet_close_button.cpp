#include "app/core/ui/sheets/halvoren_sheet_close_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
constexpr int kButton = 44;
constexpr double kIcon = 20;
}  // namespace

HalvorenSheetCloseButton::HalvorenSheetCloseButton(QWidget* parent) : TapTarget(parent) {
  setObjectName(QStringLiteral("halvoren-sheet-close"));
  setFixedSize(kButton, kButton);
  changeEvent(nullptr);
}

void HalvorenSheetCloseButton::changeEvent(QEvent* event) {
  if (event) TapTarget::changeEvent(event);
  if (!event || event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange) {
    setAccessibleName(KitStrings::of(this).kitClose());
  }
}

void HalvorenSheetCloseButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  paintInk(p, circle);
  paintIcon(p, QRectF(rect()), Icons::x, kIcon, kitColors(this).labelSecondary);
}

}  // namespace halvoren
