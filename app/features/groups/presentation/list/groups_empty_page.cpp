#include "app/features/groups/presentation/list/groups_empty_page.h"

#include "app/core/ui/inputs/list_search_empty.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

GroupsEmptyPage::GroupsEmptyPage(const QString& key, QWidget* parent) : QWidget(parent), key_(key) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

void GroupsEmptyPage::setText(const QString& text) {
  if (empty_ && text_ == text) return;
  text_ = text;
  if (empty_) {
    empty_->hide();
    layout()->removeWidget(empty_);
    empty_->deleteLater();
  }
  empty_ = new ListSearchEmpty(text, 24, this);
  empty_->setObjectName(key_);
  layout()->addWidget(empty_);
}

}  // namespace halvoren
