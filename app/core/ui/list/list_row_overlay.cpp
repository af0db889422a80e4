#include "app/core/ui/list/list_row_overlay.h"

#include "app/core/ui/list/virtual_list_view.h"

namespace halvoren {

ListRowOverlay::ListRowOverlay(VirtualListView* list, QWidget* widget, QString rowKey,
                               std::optional<QMargins> fill)
    : QObject(list), list_(list), widget_(widget), rowKey_(std::move(rowKey)), fill_(fill) {
  widget_->hide();
  connect(list_, &VirtualListView::layoutDone, this, &ListRowOverlay::place);
}

void ListRowOverlay::place() {
  if (!widget_) return;
  const std::optional<QRectF> box = list_->rowRect(rowKey_);
  if (!box) {
    widget_->hide();
    return;
  }
  if (fill_) {
    widget_->setGeometry(box->toAlignedRect().marginsRemoved(*fill_));
    widget_->show();
    return;
  }
  const QSize size = widget_->size();
  widget_->move(int(box->center().x() - size.width() / 2.0), int(box->center().y() - size.height() / 2.0));
  widget_->show();
}

}  // namespace halvoren
