// EventBadgeScreen: "My QR" ("/events/:eventId/badge", also inside the events pane): the member's badge of
// the event with the hint that it works offline, from the server or, without a connection, from the
// offline copy. A member who is not on the event's participant list is told to contact the organisers; any
// other failure without a copy asks to check the connection.
//
//   auto* screen = new EventBadgeScreen(container, {.eventId = 6});
//
// Keys: "event-badge-screen", "event-badge-loading", "event-badge-hint", "event-badge-error" (and the card's).
// Back pops, or opens the event's page when there is nothing to pop. UI thread only.
#pragma once

#include "app/features/events/domain/event_badge.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <functional>

namespace halvoren {

class EventBadgeCard;
class EventsSessionStrings;
class HalvorenAppBar;
class RebuiltScrollPage;

// The error text for a failure of the badge: the participant-list text for the events refusals
// notAParticipant and notAParticipantOfEvent, the connection text for every other failure.
QString badgeErrorText(const std::exception_ptr& failure, const EventsSessionStrings& strings);

struct EventBadgeScreenArgs {
  qint64 eventId = 0;
  std::function<void()> onClose;  // inside a pane; none: pop the route
};

class EventBadgeScreen : public QWidget {
  Q_OBJECT

 public:
  EventBadgeScreen(foundation::ProviderContainer& container, EventBadgeScreenArgs args,
                   QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void back();
  int qrSide() const;

  foundation::ConsumerScope scope_;
  EventBadgeScreenArgs args_;
  foundation::AsyncValue<EventBadge> badge_;
  HalvorenAppBar* bar_;
  RebuiltScrollPage* page_;
  EventBadgeCard* card_ = nullptr;
};

}  // namespace halvoren
