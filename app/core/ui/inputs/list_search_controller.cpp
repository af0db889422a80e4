#include "app/core/ui/inputs/list_search_controller.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace halvoren {

ListSearchController::ListSearchController(QObject* parent) : QObject(parent) {
  connect(&textController_, &TextEditingController::changed, this, &ListSearchController::textChanged);
}

ListSearchController::~ListSearchController() { disconnect(&textController_, nullptr, this, nullptr); }

void ListSearchController::textChanged() {
  if (clearing_) return;
  const QString trimmed = textController_.text().trimmed();
  if (trimmed == query_) return;
  query_ = trimmed;
  emit changed();
}

void ListSearchController::activate() {
  if (isActive_) return;
  isActive_ = true;
  if (scrollController_) {
    QScrollBar* bar = scrollController_->verticalScrollBar();
    bar->setValue(bar->minimum());
  }
  emit changed();
}

void ListSearchController::cancel() {
  if (!isActive_ && query_.isEmpty()) return;
  focusNode_.unfocus();
  isActive_ = false;
  // The text listener stays quiet: the one notification below covers the cleared query too.
  clearing_ = true;
  textController_.clear();
  clearing_ = false;
  query_.clear();
  emit changed();
}

}  // namespace halvoren
