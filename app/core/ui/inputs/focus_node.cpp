#include "app/core/ui/inputs/focus_node.h"

#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>

namespace halvoren {

FocusNode::FocusNode(QObject* parent) : QObject(parent) {}

FocusNode::~FocusNode() {
  if (editor_) editor_->removeEventFilter(this);
}

void FocusNode::requestFocus() {
  if (!editor_) {
    pendingRequest_ = true;
    return;
  }
  // A field on its way out (its page left the stack, its part was built again) asks in vain: a late request
  // of its own (its autofocus) would take the keyboard from the part that came in its place.
  if (isLeaving(editor_)) return;
  editor_->setFocus(Qt::OtherFocusReason);
  // An editor in an inactive window gets no focus-in event yet, but it is the window's focus widget and will
  // receive the keyboard when the window is activated.
  setHasFocus(true);
}

void FocusNode::unfocus() {
  pendingRequest_ = false;
  // clearFocus also covers an editor that is its window's focus widget while the window is inactive.
  if (editor_ && (editor_->hasFocus() || editor_->window()->focusWidget() == editor_)) editor_->clearFocus();
  setHasFocus(false);
}

void FocusNode::attach(QWidget* editor) {
  if (editor_ == editor) return;
  if (editor_) editor_->removeEventFilter(this);
  editor_ = editor;
  if (!editor_) return;
  editor_->installEventFilter(this);
  connect(editor_, &QObject::destroyed, this, [this, editor] {
    if (editor_ && editor_ != editor) return;
    editor_ = nullptr;
    setHasFocus(false);
  });
  if (pendingRequest_) {
    pendingRequest_ = false;
    requestFocus();
  } else {
    setHasFocus(editor_->hasFocus());
  }
}

void FocusNode::detach(QWidget* editor) {
  if (!editor_ || editor_ != editor) return;
  editor_->removeEventFilter(this);
  editor_ = nullptr;
  setHasFocus(false);
}

bool FocusNode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    if (event->type() == QEvent::FocusIn) setHasFocus(true);
    // Leaving the window keeps the node focused: the editor gets the keyboard back when the window returns.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
      setHasFocus(false);
    }
  }
  return QObject::eventFilter(watched, event);
}

void FocusNode::setHasFocus(bool hasFocus) {
  if (hasFocus_ == hasFocus) return;
  hasFocus_ = hasFocus;
  emit focusChanged(hasFocus);
}

}  // namespace halvoren
