#include "app/features/calendar/presentation/form/event_form_error_slot.h"

#include "app/core/ui/feedback/feedback_inline.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

EventFormErrorSlot::EventFormErrorSlot(const QString& key, QWidget* parent) : QWidget(parent), key_(key) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  hide();
}

void EventFormErrorSlot::setMessage(const std::optional<QString>& message) {
  if (message == message_) return;
  message_ = message;
  delete line_;
  line_ = nullptr;
  if (message_) {
    line_ = new FeedbackInline(FeedbackKind::error, *message_, this);
    line_->setObjectName(key_);
    line_->setAccessibleName(*message_);
    layout()->addWidget(line_);
  }
  setVisible(message_.has_value());
}

}  // namespace halvoren
