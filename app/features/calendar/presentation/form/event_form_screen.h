// EventFormScreen: the full form on which a member creates a calendar event ("New event"), creates a copy of
// one (duplicate) or edits one ("Edit event"): title, location, description, when (all day, date, start,
// end, end date), repeat, reminders, calendar and audience, with the presets strip of remembered choices on
// a plain create. Every control calls one operation of the form's EventFormController (keyed by the screen's
// EventFormArgs); the repeat, reminder, calendar and audience choices open the calendar's form sheets.
//
//   auto* screen = new EventFormScreen(container, EventFormArgs{.initialDay = day});       // a route
//   auto* inPane = new EventFormScreen(container, args, [pane](const CalendarEventDetail* saved) {
//     pane->closeForm(saved);                                                             // null: back
//   });
//
// After a save the close action runs with the saved event when one was given; otherwise the screen's route
// is popped with the saved CalendarEventDetail as its result (std::any), or the app goes to "/calendar" when
// nothing could be popped. The close action also replaces the back action. Keys: "calendar-event-title",
// "-location", "-description", "-all-day", "-date", "-start", "-end", "-end-date", "-repeat",
// "-reminder-<minutes>", "-reminder-remove-<minutes>", "-reminder-add", "-calendar-picker", "-audience",
// "calendar-preset-last-used", "calendar-preset-template-<i>", the submit button "calendar-event-submit".
// UI thread only; every step after an await checks that the screen is still shown.
#pragma once

#include "app/features/calendar/application/event_form_controller.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;

struct Calendar;
struct CalendarEventDetail;
struct EventFormTemplate;

class EventFormScreen : public QWidget {
  Q_OBJECT

 public:
  // Runs after a save with the saved event, or on back with null.
  using CloseAction = std::function<void(const CalendarEventDetail* saved)>;

  EventFormScreen(foundation::ProviderContainer& container, EventFormArgs args = {}, CloseAction onClose = {},
                  QWidget* parent = nullptr);
  ~EventFormScreen() override;

  const EventFormArgs& args() const { return args_; }
  // A new event or a copy; false when editing.
  bool isCreate() const { return !args_.seed || args_.duplicate; }
  std::shared_ptr<EventFormController> controller() const;

  // The steps behind the submit button and the four pickers (tests run them directly).
  QCoro::Task<> submit();
  QCoro::Task<> pickDate();
  QCoro::Task<> pickStart();
  QCoro::Task<> pickEnd();
  QCoro::Task<> pickEndDate();
  QCoro::Task<> pickCalendar();

 private:
  struct Parts;
  void build();
  HalvorenAppBar* buildBar();
  void addPresetsStrip(QVBoxLayout* form, QWidget* column);
  void addTextFields(QVBoxLayout* form, QWidget* column);
  void addWhenSection(QVBoxLayout* form, QWidget* column);
  void addRepeatSection(QVBoxLayout* form, QWidget* column);
  void addRemindersSection(QVBoxLayout* form, QWidget* column);
  void addCalendarSection(QVBoxLayout* form, QWidget* column);
  void addAudienceSection(QVBoxLayout* form, QWidget* column);
  void render();
  void renderPresets(const QList<Calendar>& writable);
  void renderReminders(const QList<int>& offsets);
  QString audienceSummary(const EventAudience& audience);
  void watchAudienceLists();
  // Not archived, and the member may create events there.
  QList<Calendar> writableCalendars() const;
  void maybeApplyDefaults();
  void applyTemplate(const EventFormTemplate& tmpl);
  void finishWith(const CalendarEventDetail& saved);
  QString localeName() const;
  static QCoro::Task<> runSubmit(QPointer<EventFormScreen> self);

  foundation::ProviderContainer& container_;
  foundation::ConsumerScope scope_;
  const EventFormArgs args_;
  const CloseAction onClose_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace halvoren
