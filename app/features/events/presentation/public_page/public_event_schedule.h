// PublicEventSchedule: the programme of an event's public page by day and track: a tab a day, and the shown
// day's sessions with their times on the event's clock, type, place and speakers.
//
//   column->addWidget(new PublicEventSchedule(event.sessions, event.speakers, format, this));
//
// Keys: "public-event-schedule", "public-event-schedule-empty", "public-event-day-tab-<n>",
// "public-session-<id>". A day tab's fill changes to and from the accent over 200 ms, on the widget's clock
// (a FakeClock in tests). UI thread only.
#pragma once

#include "app/features/events/presentation/public_page/public_event_rules.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class ClockAnimation;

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
  // The programme's widgets put in the layout emptied by render().
  void fillProgramme();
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
