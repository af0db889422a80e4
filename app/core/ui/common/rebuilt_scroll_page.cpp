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
  ScrollPageOptions options = options_;
  if (!scrolls_) options.margins = {};
  const ScrollPage page = scrolls_ ? makeScrollPage(this, options) : makeScrollColumn(options);
  content_ = scrolls_ ? static_cast<QWidget*>(page.area) : page.page;
  column_ = page.layout;
  centred_ = centred && scrolls_;
  layout()->addWidget(content_);
  if (centred_) column_->addStretch(1);
  return page;
}

void RebuiltScrollPage::end() {
  if (column_) column_->addStretch(centred_ ? 2 : 1);
}

}  // namespace halvoren
