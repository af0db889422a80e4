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
// "public-event-day-tab-<n>", "public-session-<id>". A day tab's fill changes to and from the accent over
// 200 ms, on the widget's clock (a FakeClock in tests). UI thread only.
#pragma once

#include "app/features/events/presentation/public_page/public_event_rules.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>

class QVBoxLayout;

namespace halvoren {

class ClockAnimation;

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

  static constexpr std::chrono::milliseconds kTabFillDuration{200};

  ~PublicEventSchedule() override;

  const QList<PublicScheduleDay>& days() const { return days_; }
  void selectDay(int index);
  // How much of the accent the day tab `index` shows: 1 for the shown day, 0 for the others, between while
  // the fill changes.
  double tabFill(int index) const;

 private:
  void render();
  void addDayTabs();
  QWidget* buildSessionCard(const PublicScheduleItem& item);
  // Starts the fills' change towards the day `shown`.
  void changeFills(int shown);

  QList<events::PublicEventSession> sessions_;
  QList<events::PublicEventSpeaker> speakers_;
  PublicEventTimeFormat format_;
  QList<PublicScheduleDay> days_;
  std::optional<QDate> selected_;
  QVBoxLayout* layout_;
  // The tabs' fills: where the running change started and where it goes.
  QList<double> fillFrom_;
  QList<double> fillTo_;
  std::unique_ptr<ClockAnimation> fill_;
  QList<QWidget*> tabs_;
};

}  // namespace halvoren
