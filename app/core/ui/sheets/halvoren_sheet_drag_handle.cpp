#include "app/core/ui/sheets/halvoren_sheet_drag_handle.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kHandleW = 36;
constexpr double kHandleH = 4;
constexpr double kSpace = 8;
}  // namespace

HalvorenSheetDragHandle::HalvorenSheetDragHandle(QWidget* parent) : QWidget(parent) {
  setFixedHeight(static_cast<int>(2 * kSpace + kHandleH));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HalvorenSheetDragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(pillPath(QRectF((width() - kHandleW) / 2, kSpace, kHandleW, kHandleH)),
             kitColors(this).labelTertiary);
}

}  // namespace halvoren
