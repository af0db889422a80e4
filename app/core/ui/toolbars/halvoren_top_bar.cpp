#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/core/ui/toolbars/scroll_to_top_tap_zone.h"
#include "app/core/ui/toolbars/top_bar_scrim.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kRow = 54;
constexpr int kTopBarSide = 16;
constexpr int kSlot = 44;
constexpr double kTopBarSubtitleGap = 1;
}  // namespace

HalvorenTopBar::HalvorenTopBar(QString title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), tapZone_(new ScrollToTopTapZone(this)) {
  setAccessibleName(title_);
  installScreenPaneAccessibility();
  keepScreenPaneOffTabChain(parent);
  // The bar across a root screen's top, its bottom view included: a resting banner lies below it.
  keepUncoveredByBanners(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

QSize HalvorenTopBar::sizeHint() const {
  return QSize(375, kRow + (bottom_ ? bottom_->sizeHint().height() : 0));
}

void HalvorenTopBar::adopt(QWidget*& slot, QWidget* widget) {
  if (widget == slot) return;
  // A screen gives its bar new buttons as its data changes (a sync landing, a filter chosen): the one that
  // had the keyboard hands it to its namesake rather than to the window's first control.
  RebuiltPart rebuilt({slot});
  slot = widget;
  if (slot) {
    slot->setParent(this);
    slot->installEventFilter(this);
  }
  // The views stand in the order they are read and walked by Tab, the row's start, its end, then the view
  // under it, whichever came first. A view given after the screen joined its window (a button that waits for
  // the list's data or the member's permissions) would otherwise be the window's last Tab stop.
  for (QWidget* view : {leading_, trailing_, bottom_}) {
    if (view) view->raise();
  }
  rebuilt.place(slot);
  setFixedHeight(sizeHint().height());
  relayout();
  rebuilt.handBack(slot);
  rebuilt.drop();
}

void HalvorenTopBar::setSubtitle(std::optional<QString> subtitle) {
  subtitle_ = std::move(subtitle);
  update();
}

void HalvorenTopBar::setLeading(QWidget* leading) { adopt(leading_, leading); }
void HalvorenTopBar::setTrailing(QWidget* trailing) { adopt(trailing_, trailing); }
void HalvorenTopBar::setBottom(QWidget* bottom) { adopt(bottom_, bottom); }

void HalvorenTopBar::setScrimColor(std::optional<QColor> color) {
  scrim_ = std::move(color);
  update();
}

void HalvorenTopBar::relayout() {
  tapZone_->setGeometry(rect());
  tapZone_->lower();
  if (leading_) {
    const QSize s = leading_->sizeHint();
    leading_->setGeometry(kTopBarSide, (kRow - s.height()) / 2, s.width(), s.height());
  }
  if (trailing_) {
    const QSize s = trailing_->sizeHint();
    trailing_->setGeometry(width() - kTopBarSide - s.width(), (kRow - s.height()) / 2, s.width(), s.height());
  }
  if (bottom_) bottom_->setGeometry(0, kRow, width(), height() - kRow);
}

void HalvorenTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

bool HalvorenTopBar::eventFilter(QObject* watched, QEvent* event) {
  // A slot's layout asks for a new size when one of its children is shown or hidden.
  if (event->type() == QEvent::LayoutRequest && watched &&
      (watched == leading_ || watched == trailing_ || watched == bottom_)) {
    setFixedHeight(sizeHint().height());
    relayout();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void HalvorenTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  paintTopBarScrim(p, QRectF(rect()), scrim_.value_or(k.bgPrimary));
  const double left = kTopBarSide + (leading_ ? leading_->width() : kSlot);
  const double right = width() - kTopBarSide - (trailing_ ? trailing_->width() : kSlot);
  const double w = std::max(0.0, right - left);
  const QFont titleFont = kitFont(this, TextStyles::title);
  const QFont subtitleFont = kitFont(this, TextStyles::footnote);
  const TextOptions oneLine{.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false};
  const double titleH = textHeight(title_, titleFont, w, oneLine);
  const double subtitleH =
      subtitle_ ? textHeight(*subtitle_, subtitleFont, w, oneLine) + kTopBarSubtitleGap : 0;
  double y = (kRow - titleH - subtitleH) / 2;
  drawText(p, QRectF(left, y, w, titleH), title_, titleFont, k.labelPrimary, oneLine);
  if (subtitle_)
    drawText(p, QRectF(left, y + titleH + kTopBarSubtitleGap, w, subtitleH), *subtitle_, subtitleFont,
             k.labelSecondary, oneLine);
}

}  // namespace halvoren
