// EventLocationDetails: what a hall shows beyond its name: an address of its own (with the "Off-site" pill
// and "Open in maps"), "How to get there" with the directions, and a strip of the hall's photos. The session
// screen shows it inline under the hall's name; the programme's hall line opens it in a sheet
// (showEventLocationSheet).
//
//   if (locationHasContent(hall)) column->addWidget(new EventLocationDetails(container, hall, this));
//
// Keys: "event-location-address-<id>", "event-location-maps-<id>", "session-location-directions-<id>",
// "session-location-gallery", "event-location-sheet-<id>". UI thread only.
#pragma once

#include "app/features/events/domain/event_schedule_items.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren {

// The keys among `mediaKeys` that are event media keys, in order.
QList<QString> eventGalleryKeys(const QList<QString>& mediaKeys);

// An off-site address, non-empty directions or at least one photo.
bool locationHasContent(const EventLocation& location);

class EventLocationDetails : public QWidget {
  Q_OBJECT

 public:
  EventLocationDetails(foundation::ProviderContainer& container, const EventLocation& location,
                       QWidget* parent = nullptr);
};

// A strip of the hall's photos (128 × 96 tiles, 8 apart); nothing without photos.
class EventLocationGallery : public QWidget {
  Q_OBJECT

 public:
  explicit EventLocationGallery(const QList<QString>& mediaKeys, QWidget* parent = nullptr);
};

// The sheet titled with the hall's name holding its details; completes when it closes.
QCoro::Task<> showEventLocationSheet(QWidget* context, foundation::ProviderContainer* container,
                                     EventLocation location);

}  // namespace halvoren
