#include "app/core/ui/common/rebuilt_scroll_page.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

RebuiltScrollPage::RebuiltScrollPage(ScrollPageOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

ScrollPage RebuiltScrollPage::begin(bool centred) {
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  const ScrollPage page = makeScrollPage(this, options_);
  content_ = page.area;
  column_ = page.layout;
  centred_ = centred;
  layout()->addWidget(page.area);
  if (centred) column_->addStretch(1);
  return page;
}

void RebuiltScrollPage::end() {
  if (column_) column_->addStretch(centred_ ? 2 : 1);
}

}  // namespace halvoren
