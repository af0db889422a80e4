// EventPageToolbar: the end of the event page's app bar: "Check-in" for a volunteer who may scan at this
// event, the pair "Add to calendar" / "My QR", and "Home" while this event is the active key event (which also
// marks it as gone home, so "/home" stops leading here).
//
//   auto* toolbar = new EventPageToolbar(container, eventId, this);
//
// Check-in always opens over the whole window; "My QR" opens in the events pane when there is one. The
// check-in permission, the feed sheet and the badge screen come from the areas that build them: until they
// are wired the check-in button is absent and the other two are drawn disabled.
// Keys: "event-page-check-in", "event-page-subscribe-calendar", "event-page-my-badge", "event-page-go-home".
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace halvoren {

// Whether the member may open the check-in desk of the event (a volunteer whose context allows scanning).
// False until the check-in area provides it.
extern const foundation::ProviderFamily<bool, qint64> eventCheckInAllowedProvider;

// Opens the sheet that puts the event's programme into an outside calendar; empty until the feed area
// provides it.
using EventFeedSheetOpener =
    std::function<void(QWidget* context, foundation::ProviderContainer& container, qint64 eventId)>;
extern const foundation::Provider<EventFeedSheetOpener> eventFeedSheetOpenerProvider;

// Whether the member's badge screen exists to open; false until the badge area registers it.
extern const foundation::Provider<bool> eventBadgeScreenAvailableProvider;

class EventPageToolbar : public QWidget {
  Q_OBJECT

 public:
  EventPageToolbar(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent = nullptr);

  bool showsCheckIn() const { return canScan_; }
  bool showsGoHome() const { return isKeyEvent_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void openCheckIn();
  void openFeed();
  void openBadge();
  void goHome();

  foundation::ConsumerScope scope_;
  qint64 eventId_;
  bool canScan_ = false;
  bool isKeyEvent_ = false;
  QHBoxLayout* row_;
};

}  // namespace halvoren
