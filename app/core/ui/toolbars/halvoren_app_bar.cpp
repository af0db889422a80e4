#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/core/ui/toolbars/scroll_to_top_tap_zone.h"
#include "app/core/ui/toolbars/top_bar_scrim.h"

#include <QtGui/QPainter>

namespace halvoren {

HalvorenAppBar::HalvorenAppBar(QWidget* parent)
    : QWidget(parent), tapZone_(new ScrollToTopTapZone(this)), bar_(new AuthTopBar(this)) {
  installScreenPaneAccessibility();
  keepScreenPaneOffTabChain(parent);
  // The bar across a pushed screen's top: a resting banner lies below it, so no screen has to say so.
  keepUncoveredByBanners(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(54);
}

void HalvorenAppBar::setBackgroundColor(std::optional<QColor> color) {
  background_ = std::move(color);
  update();
}

void HalvorenAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  tapZone_->setGeometry(rect());
  bar_->setGeometry(rect());
}

void HalvorenAppBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintTopBarScrim(p, QRectF(rect()), background_.value_or(colors(this).background));
}

}  // namespace halvoren
