// PublicEventHeader: the top of an event's public page: its banner, logo and title, the dates on the event's
// clock, the venue and the description.
//
//   column->addWidget(new PublicEventHeader(event, proxy, format, this));
//
// Keys: "public-event-banner", "public-event-logo", "public-event-dates", "public-event-venue",
// "public-event-description". UI thread only.
#pragma once

#include "app/features/events/presentation/public_page/public_event_rules.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class PublicEventHeader : public QWidget {
  Q_OBJECT

 public:
  PublicEventHeader(const events::PublicEvent& event, const PublicEventMediaProxy& proxy,
                    const PublicEventTimeFormat& format, QWidget* parent = nullptr);
};

}  // namespace halvoren
