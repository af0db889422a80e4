// The parts of an event's public page: the header (banner, logo, title, dates on the event's clock, venue,
// description), the registration block (already registered, open, or closed with why), the speakers ribbon
// with the bio sheet, and the programme by day and track.
//
//   column->addWidget(new PublicEventHeader(event, proxy, format, this));
//   column->addWidget(new PublicEventRegistrationBlock(container, slug, event.registration, format, this));
//   column->addWidget(new PublicEventSpeakers(event.speakers, proxy, this));
//   column->addWidget(new PublicEventSchedule(event.sessions, event.speakers, format, this));
//
// Keys: "public-event-banner", "public-event-logo", "public-event-dates", "public-event-venue",
// "public-event-description", "public-event-register-cta", "public-event-register-done",
// "public-event-register-again", "public-event-register-closed", "public-event-speakers",
// "public-event-speaker-<id>", "public-event-schedule", "public-event-schedule-empty",
// "public-event-day-tab-<n>", "public-session-<id>". UI thread only.
#pragma once

#include "app/features/events/public_page/public_event_rules.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class PublicEventHeader : public QWidget {
  Q_OBJECT

 public:
  PublicEventHeader(const events::PublicEvent& event, const PublicEventMediaProxy& proxy,
                    const PublicEventTimeFormat& format, QWidget* parent = nullptr);
};

class PublicEventRegistrationBlock : public QWidget {
  Q_OBJECT

 public:
  PublicEventRegistrationBlock(foundation::ProviderContainer& container, QString slug,
                               const events::PublicEventRegistrationInfo& info,
                               const PublicEventTimeFormat& format, QWidget* parent = nullptr);
};

class PublicEventSpeakers : public QWidget {
  Q_OBJECT

 public:
  PublicEventSpeakers(const QList<events::PublicEventSpeaker>& speakers, const PublicEventMediaProxy& proxy,
                      QWidget* parent = nullptr);
};

class PublicEventSchedule : public QWidget {
  Q_OBJECT

 public:
  PublicEventSchedule(QList<events::PublicEventSession> sessions, QList<events::PublicEventSpeaker> speakers,
                      PublicEventTimeFormat format, QWidget* parent = nullptr);

  const QList<PublicScheduleDay>& days() const { return days_; }
  void selectDay(int index);

 private:
  void render();

  QList<events::PublicEventSession> sessions_;
  QList<events::PublicEventSpeaker> speakers_;
  PublicEventTimeFormat format_;
  QList<PublicScheduleDay> days_;
  std::optional<QDate> selected_;
  QVBoxLayout* layout_;
};

}  // namespace halvoren
