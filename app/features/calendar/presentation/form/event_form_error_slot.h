// EventFormErrorSlot: a block of the event form that shows one inline error message under its card, and is
// hidden while there is none.
//
//   auto* slot = new EventFormErrorSlot(u"calendar-event-end-error"_s, column);
//   slot->setMessage(state.endError);   // std::nullopt hides it
//
// The message's line carries the slot's key as its object name. UI thread only; owned by its parent.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class FeedbackInline;

class EventFormErrorSlot : public QWidget {
 public:
  EventFormErrorSlot(const QString& key, QWidget* parent);

  void setMessage(const std::optional<QString>& message);

 private:
  QString key_;
  std::optional<QString> message_;
  FeedbackInline* line_ = nullptr;
};

}  // namespace halvoren
