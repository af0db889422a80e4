#include "app/core/ui/inputs/list_search_empty.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/navigation/halvoren_tab_bar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScroller>
#include <QtWidgets/QScrollerProperties>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kListSearchEmptyGlyph = 48;
constexpr double kListSearchEmptyGap = 16;
constexpr double kListSearchEmptyPadX = 16;
constexpr double kBottomExtra = 16;
constexpr TextOptions kMessageOptions{
    .maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = true};
}  // namespace

ListSearchEmptyContent::ListSearchEmptyContent(QString message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
  setAccessibleName(message_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int ListSearchEmptyContent::heightForWidth(int width) const {
  const double text = textHeight(message_, kitFont(this, TextStyles::body), width, kMessageOptions);
  return static_cast<int>(std::ceil(kListSearchEmptyGlyph + kListSearchEmptyGap + text));
}

QSize ListSearchEmptyContent::sizeHint() const { return QSize(280, heightForWidth(280)); }

void ListSearchEmptyContent::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QRectF box(rect());
  paintIcon(p,
            QRectF(box.center().x() - kListSearchEmptyGlyph / 2, box.top(), kListSearchEmptyGlyph,
                   kListSearchEmptyGlyph),
            Icons::magnifyingGlass, kListSearchEmptyGlyph, k.labelTertiary);
  drawText(p,
           QRectF(box.left(), box.top() + kListSearchEmptyGlyph + kListSearchEmptyGap, box.width(),
                  box.height() - kListSearchEmptyGlyph - kListSearchEmptyGap),
           message_, kitFont(this, TextStyles::body), k.labelSecondary, kMessageOptions);
}

ListSearchEmpty::ListSearchEmpty(QString message, double topPadding, QWidget* parent)
    : ScrollPageArea(parent),
      content_(new ListSearchEmptyContent(std::move(message))),
      topPadding_(topPadding) {
  setObjectName(QStringLiteral("list-search-empty"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  content_->setParent(page);
  setScrollPageWidget(this, page);
  // Dragging always moves the area (and springs back), even when everything fits.
  QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
  QScrollerProperties properties = QScroller::scroller(viewport())->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                             QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
  QScroller::scroller(viewport())->setScrollerProperties(properties);
}

void ListSearchEmpty::resizeEvent(QResizeEvent* event) {
  ScrollPageArea::resizeEvent(event);
  layoutContent();
}

void ListSearchEmpty::layoutContent() {
  const QSize area = viewport()->size();
  const double bottom = HalvorenTabBar::reserveOf(this) + kBottomExtra;
  const double width = std::max(0.0, area.width() - 2 * kListSearchEmptyPadX);
  const double contentH = content_->heightForWidth(static_cast<int>(width));
  const double pageH = std::max<double>(area.height(), topPadding_ + contentH + bottom);
  widget()->resize(area.width(), static_cast<int>(std::ceil(pageH)));
  // Centred in the space between the top padding and the bottom reserve.
  const double free = pageH - topPadding_ - bottom - contentH;
  const double top = topPadding_ + std::max(0.0, free / 2);
  content_->setGeometry(QRectF(kListSearchEmptyPadX, top, width, contentH).toRect());
}

}  // namespace halvoren
