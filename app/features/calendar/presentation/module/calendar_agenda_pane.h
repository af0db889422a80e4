// CalendarAgendaPane: the detail side of the calendar's two-pane layout while no occurrence is selected: the
// seven days from the day selected in the grid, one block per day that has occurrences, and "New event" when
// some calendar takes new events. It follows the selected day at once; a tile tap selects the occurrence.
//
//   auto* agenda = new CalendarAgendaPane(container, [pane](const CalendarOccurrence& o) { pane->select(o); });
//
// The week is read from the month of its first day and, when it runs into the next month, from that month
// too; an occurrence both months deliver is listed once. Keys: "calendar-pane-agenda", "calendar-agenda-create",
// "calendar-agenda-list", "pane-agenda-event-<occurrenceId>[-on-<day>]", "calendar-agenda-loading",
// "calendar-agenda-pane-error", "calendar-agenda-retry", "calendar-agenda-empty". UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class CalendarAgendaPane : public QWidget {
  Q_OBJECT

 public:
  enum class Shown { loading, error, empty, list };

  CalendarAgendaPane(foundation::ProviderContainer& container,
                     std::function<void(const CalendarOccurrence&)> onSelect, QWidget* parent = nullptr);

  Shown shown() const { return shown_; }
  QDate start() const { return start_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void follow(QDate day);
  void render();
  QWidget* buildHeader();
  QWidget* buildBody();

  foundation::ConsumerScope scope_;
  std::function<void(const CalendarOccurrence&)> onSelect_;
  QDate start_;
  foundation::AsyncValue<QList<Calendar>> calendars_;
  QSet<qint64> enabled_;
  QSet<QString> permissions_;
  foundation::AsyncValue<QList<CalendarOccurrence>> first_;
  std::optional<foundation::AsyncValue<QList<CalendarOccurrence>>> second_;
  foundation::Subscription firstWatch_;
  foundation::Subscription secondWatch_;
  bool ready_ = false;
  Shown shown_ = Shown::loading;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> header_;
  QPointer<QWidget> body_;
};

}  // namespace halvoren
