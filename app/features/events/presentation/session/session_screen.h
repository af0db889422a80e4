// SessionScreen: one session of an event, or one part of a session ("/events/:eventId/sessions/:sessionId"
// and the events pane): the app bar "Session" over the session's body. It follows the event's programme
// and the member's own schedule, so a sign-up made here shows once the member's schedule reloads.
//
//   auto* screen = new SessionScreen(container, {.eventId = 6, .sessionId = 601});
//
// States: a spinner ("session-loading") while the programme loads for the first time, the note
// ("session-note") "Couldn't load events" when it fails and "Session not found" when the programme holds no
// such session. Back pops, or opens the event's page when there is nothing to pop. UI thread only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

struct SessionScreenArgs {
  qint64 eventId = 0;
  qint64 sessionId = 0;
  std::function<void()> onClose;  // inside a pane; none: pop the route
};

class SessionScreen : public QWidget {
  Q_OBJECT

 public:
  SessionScreen(foundation::ProviderContainer& container, SessionScreenArgs args, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void back();
  void openPart(qint64 sessionId);

  foundation::ConsumerScope scope_;
  SessionScreenArgs args_;
  foundation::AsyncValue<EventSchedule> schedule_;
  foundation::AsyncValue<EventMySchedule> mySchedule_;
  HalvorenAppBar* bar_;
  RebuiltScrollPage* page_;
};

}  // namespace halvoren
