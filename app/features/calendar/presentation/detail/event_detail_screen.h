// EventDetailScreen: one calendar event as a member sees it: its calendar, title, when-line and repeat text,
// the place (a tap searches it on the outside map service) and description, the registration block with one
// "Register" button per form while registration is open, and, for a member who may manage the event (the
// event's calendar is in their list and lets them create events there), Edit, Duplicate and Delete. Deleting
// one occurrence of a series asks which part goes (this one only, or this and the following); an event opened
// without an occurrence asks to confirm and deletes the whole series.
//
//   new EventDetailScreen(container, {.eventId = 42, .occurrence = start});                // "/calendar/events/42"
//   new EventDetailScreen(container, {.eventId = 42, .onClose = [pane] { pane->clear(); }});   // in the pane
//
// The screen watches calendarEventProvider(eventId); a pull, F5, Retry, a delete and a save of the event's
// form read it again. Between a save of the form opened by Edit and the reload it starts (and when that
// reload fails), the page shows the event as the save returned it; Edit and Duplicate start from what the
// page shows.
// Keys: "calendar-event-detail", "calendar-event-edit", "event-open-map", "event-register-<formId>",
// "event-duplicate", "event-delete", "event-delete-only-this", "event-delete-this-and-future",
// "calendar-event-retry". UI thread only; what a request finishes after the screen has gone is dropped, except
// the toast, which goes to the window's overlay taken before it was sent.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;
struct CalendarEventDetail;
struct EventOccurrence;

struct EventDetailArgs {
  qint64 eventId = 0;
  // The start of the occurrence the member came from (local), when the event repeats.
  std::optional<foundation::DateTime> occurrence;
  // The pane's close action: replaces back, and runs after a delete instead of leaving for "/calendar".
  std::function<void()> onClose;
};

class EventDetailScreen : public QWidget {
  Q_OBJECT

 public:
  EventDetailScreen(foundation::ProviderContainer& container, EventDetailArgs args,
                    QWidget* parent = nullptr);
  ~EventDetailScreen() override;

  const EventDetailArgs& args() const { return args_; }
  // What Retry runs (a pull and F5 do the same): the event is read again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Parts;
  // The event the page shows: the last save's until a reload lands, else the provider's; none while it loads
  // or failed to.
  const CalendarEventDetail* currentEvent() const;
  // Opens the event's form and keeps the event its save returns.
  static QCoro::Task<> openForm(QPointer<EventDetailScreen> self, QString location, std::any extra);
  void render();
  void showEditButton(bool manage);
  void addHero(QVBoxLayout* layout, const CalendarEventDetail& event, const EventOccurrence& occurrence);
  void addInfo(QVBoxLayout* layout, const CalendarEventDetail& event);
  void addRegistration(QVBoxLayout* layout, const CalendarEventDetail& event);
  void addManageActions(QVBoxLayout* layout, const CalendarEventDetail& event,
                        const EventOccurrence& occurrence);

  foundation::ConsumerScope scope_;
  EventDetailArgs args_;
  HalvorenAppBar* bar_ = nullptr;
  QScrollArea* area_ = nullptr;
  std::unique_ptr<Parts> parts_;
};

}  // namespace halvoren
