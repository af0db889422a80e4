// ScheduleSessionRow: one session in a programme card (key "event-session-row-" + id): the meta line (track
// dot, type icon, time range and type label, Team, Overlaps and Now pills, materials and stream marks, the
// registered mark), the title, the hall, the seats line when asked, and the hosts and speakers. A past row is
// drawn at 45 % opacity; a busy row ignores taps.
//
//   auto* row = new ScheduleSessionRow(session, schedule, parent);
//   row->setState({.timeState = ScheduleTimeState::current, .registered = true});
//   row->setOnOpen([this](const EventSession& s) { open(s); });
//
// setState repaints only when the state differs. UI thread only.
#pragma once

#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/events/domain/schedule/schedule_entries.h"

#include <functional>

namespace halvoren {

class ScheduleSessionRow : public HalvorenFormRow {
  Q_OBJECT

 public:
  struct State {
    ScheduleTimeState timeState = ScheduleTimeState::upcoming;
    bool registered = false;
    bool conflict = false;
    bool showSeats = false;
    bool busy = false;
    bool operator==(const State&) const = default;
  };

  ScheduleSessionRow(EventSession session, const EventSchedule& schedule, QWidget* parent = nullptr);

  void setState(State state);
  const State& state() const { return state_; }
  const EventSession& session() const { return session_; }

  void setOnOpen(std::function<void(const EventSession&)> onOpen);
  void setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation);

  // Read as it shows, and, for a session the member signed up for, "You're signed up" (its mark is a glyph).
  QString accessibleText() const override;

 private:
  void rebuildMeta();
  void applyTap();
  void applyOpacity();
  void resizeEvent(QResizeEvent* event) override;
  class PastVeil;
  QWidget* veil_ = nullptr;

  EventSession session_;
  State state_;
  QWidget* meta_ = nullptr;
  QWidget* content_ = nullptr;
  std::function<void(const EventSession&)> onOpen_;
  std::function<void(const EventLocation&)> onOpenLocation_;
  std::optional<EventLocation> location_;
  std::optional<EventTrack> track_;
  QStringList responsibleNames_;
};

}  // namespace halvoren
