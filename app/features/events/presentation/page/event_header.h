// EventHeader: the head of an event's page: the logo (when the event has one in its media), the title, the
// dates with the start time and the venue, "On the map" beside them when there is a venue, and "About" with
// the description when there is one.
//
//   auto* header = new EventHeader(event, [this](const QString& venue) { openMaps(venue); }, this);
//
// Keys: "event-page-logo", "event-page-title", "event-page-when", "event-page-venue-map",
// "event-page-description". UI thread only.
#pragma once

#include "app/features/events/domain/event.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// The when line: the dates with the start time, then " · " and the venue when there is one.
QString eventHeaderWhen(const Event& event, const class AppLocalizations& texts);

class EventHeader : public QWidget {
  Q_OBJECT

 public:
  EventHeader(const Event& event, std::function<void(const QString& venue)> onOpenMap,
              QWidget* parent = nullptr);
};

}  // namespace halvoren
