// ScheduleChoiceSlot: a time slot of parallel seminars (key "event-schedule-slot-" + slot id). The header
// shows the slot's time, Now while it runs, and the member's status pill once the sign-ups are known. With a
// pick, the picked sessions are rows and a "N more in parallel" button unfolds the other seminars as cards
// whose action reads "Pick this instead"; without one, every seminar is a card with "Sign up".
//
//   auto* slot = new ScheduleChoiceSlot(container, eventId, entry, schedule, parent);
//   slot->setInput({.mySchedule = &mine, .showStatus = true, .now = now, .expanded = false, .conflictIds = c});
//   slot->setOnToggleExpanded([this] { toggle(entry.id()); });
//
// The slot watches the registration controller of each of its sessions: while one of them is loading the
// slot is busy, its rows and card actions ignore taps. UI thread only; the container outlives the slot.
#pragma once

#include "app/features/events/domain/schedule/schedule_entries.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class ConsumerScope;
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

class ScheduleChoiceSlot : public QWidget {
  Q_OBJECT

 public:
  struct Input {
    std::optional<EventMySchedule> mySchedule;
    bool showStatus = false;
    foundation::DateTime now;
    bool expanded = false;
    QSet<qint64> conflictIds;
    bool operator==(const Input&) const = default;
  };

  ScheduleChoiceSlot(foundation::ProviderContainer& container, qint64 eventId, ScheduleEntry entry,
                     EventSchedule schedule, QWidget* parent = nullptr);
  ~ScheduleChoiceSlot() override;

  // Rebuilds the slot's content when the input or what it shows of it changed.
  void setInput(Input input);
  const ScheduleEntry& entry() const { return entry_; }
  bool isBusy() const { return busy_; }

  void setOnToggleExpanded(std::function<void()> onToggleExpanded);
  void setOnOpenSession(std::function<void(const EventSession&)> onOpenSession);
  void setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation);

 private:
  struct Shown;
  void rebuild();
  QWidget* buildHeader();
  QWidget* buildStrip(const QList<EventSession>& sessions, const QList<qint64>& replaced);
  Shown shownFor(const Input& input) const;

  foundation::ProviderContainer& container_;
  qint64 eventId_;
  ScheduleEntry entry_;
  EventSchedule schedule_;
  Input input_;
  bool hasInput_ = false;
  bool busy_ = false;
  std::unique_ptr<Shown> shown_;
  std::unique_ptr<foundation::ConsumerScope> scope_;
  QWidget* body_ = nullptr;
  std::function<void()> onToggleExpanded_;
  std::function<void(const EventSession&)> onOpenSession_;
  std::function<void(const EventLocation&)> onOpenLocation_;
};

}  // namespace halvoren
