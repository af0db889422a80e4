// Leaving the event detail and deleting its event: one occurrence of a series asks which part goes (this one
// only, or this and the following), an event without an occurrence asks to confirm and deletes the whole series.
// A delete that succeeds is toasted, refreshes the calendars and leaves the screen.
//
//   const EventDetailContext context{screen, &container, eventId, onClose};
//   foundation::spawn(pickScopeAndDeleteEvent(context, recurrenceId), area);
//
// UI thread only. The context outlives the screen: each step checks that the screen is still there, and the
// toasts go to the window's overlay taken before the request is sent.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

// What the screen's actions need after the screen may have gone.
struct EventDetailContext {
  QPointer<QWidget> screen;
  foundation::ProviderContainer* container = nullptr;
  qint64 eventId = 0;
  std::function<void()> onClose;
};

// Back: the pane's close action when there is one, else the navigator's pop (or "/calendar").
QCoro::Task<> leaveEventDetail(EventDetailContext context);
QCoro::Task<> confirmAndDeleteEvent(EventDetailContext context);
QCoro::Task<> pickScopeAndDeleteEvent(EventDetailContext context,
                                      std::optional<foundation::DateTime> recurrenceId);

}  // namespace halvoren
