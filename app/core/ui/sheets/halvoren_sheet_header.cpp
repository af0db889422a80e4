#include "app/core/ui/sheets/halvoren_sheet_header.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet_close_button.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kSheetHeaderButton = 44;
constexpr int kTitleClear = 44;
constexpr int kStart = 16;
constexpr int kStartWithLeading = 4;
constexpr int kTop = 4;
constexpr int kEnd = 4;
constexpr int kBottom = 8;
}  // namespace

HalvorenSheetHeader::HalvorenSheetHeader(QString title, AuthTopBarIconButton* leading, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      leading_(leading),
      close_(new HalvorenSheetCloseButton(this)) {
  setAccessibleName(title_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
  if (leading_) leading_->setParent(this);
  close_->setOnTap([this] {
    if (auto* route = ModalRoute::of(this)) route->close();
  });
}

QSize HalvorenSheetHeader::sizeHint() const { return QSize(375, kTop + kSheetHeaderButton + kBottom); }

void HalvorenSheetHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (leading_) leading_->setGeometry(kStartWithLeading, kTop, kSheetHeaderButton, kSheetHeaderButton);
  close_->move(width() - kEnd - kSheetHeaderButton, kTop);
}

void HalvorenSheetHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int start = leading_ ? kStartWithLeading : kStart;
  const QRectF box(start + kTitleClear, kTop, width() - start - kEnd - 2 * kTitleClear, kSheetHeaderButton);
  drawText(p, box, title_, kitFont(this, TextStyles::headline), kitColors(this).labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
