// EventRow: one event of the events module's list: the logo (when the event has one in its media), the
// title on up to two lines, and its dates followed by " · " and the venue on up to two lines, with a chevron;
// the row of the event that the detail pane shows is tinted.
//
//   auto* row = new EventRow(event, [this](const Event& e) { open(e); }, this);
//   row->setSelected(event.id == selectedId);
//
// Keys: the tappable row "event-row-<id>", its logo "event-row-logo-<id>". UI thread only.
#pragma once

#include "app/core/responsive/pane_selectable_row.h"
#include "app/features/events/domain/event.h"

#include <functional>

namespace halvoren {

class HalvorenFormRow;

// What the second line of an event's row says: its dates, then " · " and the venue when there is one.
QString eventRowDetails(const Event& event, const QString& localeName);

class EventRow : public PaneSelectableRow {
  Q_OBJECT

 public:
  EventRow(Event event, std::function<void(const Event&)> onTap, QWidget* parent = nullptr);

  const Event& event() const { return event_; }
  HalvorenFormRow* row() const { return row_; }

 private:
  Event event_;
  HalvorenFormRow* row_;
};

}  // namespace halvoren
