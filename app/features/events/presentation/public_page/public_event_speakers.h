// PublicEventSpeakers: the speakers ribbon of an event's public page, a card a speaker (photo or initial,
// name, role) that opens the speaker's biography sheet; nothing when the event names none.
//
//   column->addWidget(new PublicEventSpeakers(event.speakers, proxy, this));
//
// Keys: "public-event-speakers", "public-event-speaker-<id>". UI thread only.
#pragma once

#include "app/features/events/presentation/public_page/public_event_rules.h"

#include <QtCore/QList>

#include <QtWidgets/QWidget>

namespace halvoren {

class PublicEventSpeakers : public QWidget {
  Q_OBJECT

 public:
  PublicEventSpeakers(const QList<events::PublicEventSpeaker>& speakers, const PublicEventMediaProxy& proxy,
                      QWidget* parent = nullptr);
};

}  // namespace halvoren
