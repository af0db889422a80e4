#include "app/core/ui/inputs/list_search_row.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/search_pill.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kPadX = 16;
constexpr double kPadY = 8;
constexpr TextStyle kHintStyle{15, QFont::Normal, -0.23};
}  // namespace

ListSearchRow::ListSearchRow(ListSearchController* controller, QString hint, QWidget* parent)
    : TapTarget(parent), controller_(controller), hint_(std::move(hint)) {
  setObjectName(QStringLiteral("list-search-row"));
  keepUncoveredByBanners(this);
  setAccessibleName(hint_);
  setOnTap([this] { controller_->activate(); });
  connect(controller_, &ListSearchController::changed, this, &ListSearchRow::sync);
  sync();
}

void ListSearchRow::setHint(QString hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  setAccessibleName(hint_);
  update();
}

void ListSearchRow::sync() {
  if (controller_->isActive()) {
    hide();
  } else if (parentWidget()) {
    // Showing a row that has no parent yet would open it as a window of its own.
    show();
  }
}

QSize ListSearchRow::sizeHint() const { return QSize(320, static_cast<int>(kSearchPillHeight + 2 * kPadY)); }

void ListSearchRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF pill = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  paintSearchPill(p, this, pill, false);
  drawText(p, searchPillContentBox(pill), hint_, kitFont(this, kHintStyle), kitColors(this).labelSecondary,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

}  // namespace halvoren
