#include "app/core/ui/list/list_key_focus.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include <QtGui/QKeyEvent>

namespace halvoren {

ListKeyFocus::ListKeyFocus(VirtualListView* list, Hooks hooks)
    : QObject(list), list_(list), hooks_(std::move(hooks)) {
  list_->adoptRowKeyboard(this);
  list_->installEventFilter(this);
}

void ListKeyFocus::setKey(const QString& key) {
  if (key_ == key) return;
  key_ = key;
  if (hooks_.changed) hooks_.changed(key_);
  // The list rings the row and tells screen readers about it.
  list_->setKeyboardRow(key_);
}

void ListKeyFocus::dropIfGone() {
  if (key_.isEmpty()) return;
  if (!list_->model() || !list_->model()->indexOfKey(key_)) setKey({});
}

void ListKeyFocus::move(int step, bool fromEnd) {
  const ListRowModel* model = list_->model();
  if (!model) return;
  const int count = model->rowCount();
  const auto takes = [this](int i) { return !hooks_.takesFocus || hooks_.takesFocus(i); };
  const std::optional<int> current = key_.isEmpty() || fromEnd ? std::nullopt : model->indexOfKey(key_);
  int next = current ? *current + step : (step > 0 ? 0 : count - 1);
  while (next >= 0 && next < count && !takes(next)) next += step > 0 ? 1 : -1;
  if (next < 0 || next >= count) return;
  const QString key = model->rowKey(next);
  setKey(key);
  list_->ensureVisible(key);
  // The person moved through the list: a paged one asks for more as the keyboard nears its end.
  emit list_->movedByUser();
}

bool ListKeyFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
  if (key->key() == Qt::Key_F10) {
    if (held != Qt::ShiftModifier) return false;
  } else if (held != Qt::NoModifier) {
    return false;
  }
  // A reversed list shows its first row at the bottom.
  const int down = list_->isReversed() ? -1 : 1;
  switch (key->key()) {
    case Qt::Key_Down:
      move(down);
      return true;
    case Qt::Key_Up:
      move(-down);
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      // A reversed list (a chat's messages) keeps its own Home and End: to the oldest loaded message, asking
      // for older ones, and to the newest.
      if (list_->isReversed()) return false;
      move(key->key() == Qt::Key_Home ? 1 : -1, true);
      return true;
    case Qt::Key_F10:
    case Qt::Key_Menu:
      dropIfGone();
      if (key_.isEmpty() || !hooks_.menu) return false;
      hooks_.menu(key_);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      dropIfGone();
      if (key_.isEmpty() || !hooks_.activate) return false;
      hooks_.activate(key_);
      return true;
    default:
      return false;
  }
}

}  // namespace halvoren
