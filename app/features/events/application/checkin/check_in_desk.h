// CheckInDesk: the rules of the check-in desk, apart from its widgets: the posts in force (restored from
// the store, chosen, switched, cut to what the context still offers), which scanned codes are sent (a badge
// of this event, not the code sent less than 3 s after its latest sighting, nothing while busy or while a
// panel covers the desk), how each attempt sets the desk busy or dwelling, and the 4-second dwell after
// which a clean verdict gives way by itself.
//
//   CheckInDesk desk(eventId, clock, controller, store, cues, {.changed = [this] { rebuild(); },
//                                                             .notABadge = [this] { toast(); }});
//   spawn(desk.restoreTargets(), u"[CheckIn]"_s);
//   desk.handleDetectedText(code);            // a scanner's detection (none exists on this platform)
//   desk.onAttemptChanged(attempt);            // each new state of the controller
//
// There is no camera scanner in this client, so starting and stopping the camera do nothing; the rules do
// not depend on it. The store's failures are ignored (a failed read counts as nothing stored). Timers run
// on the injected clock and end with the desk. UI thread only.
#pragma once

#include "app/features/events/application/checkin/check_in_attempt.h"
#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class CheckInCues;
class EventCheckInController;
class EventCheckInScopeStore;

struct CheckInDeskHooks {
  std::function<void()> changed;    // the desk's view must be built again
  std::function<void()> notABadge;  // a scanned code that is no badge of this event
};

class CheckInDesk {
 public:
  static constexpr std::chrono::seconds kVerdictDwell{4};
  static constexpr std::chrono::seconds kSameCodeWindow{3};

  CheckInDesk(qint64 eventId, std::shared_ptr<foundation::Clock> clock,
              std::shared_ptr<EventCheckInController> controller,
              std::shared_ptr<EventCheckInScopeStore> store, std::shared_ptr<CheckInCues> cues,
              CheckInDeskHooks hooks);
  ~CheckInDesk();

  qint64 eventId() const { return eventId_; }
  bool busy() const { return busy_; }
  bool dwelling() const { return dwelling_; }
  bool manualOpen() const { return manualOpen_; }
  bool switchOpen() const { return switchOpen_; }
  bool targetsRestored() const { return targetsRestored_; }
  bool dwellArmed() const;
  const QList<EventCheckInTarget>& targets() const { return targets_; }

  // The desk first, when offered, then one post per session of the context in the server's order.
  static QList<EventCheckInTarget> availableTargets(const EventCheckInContext& context);
  // A desk post is kept while the desk is offered, a session post while its session is listed (titles are
  // not compared). None when every post in force is kept.
  std::optional<QList<EventCheckInTarget>> staleTargetsCut(const EventCheckInContext& context) const;
  // A verdict stays until the volunteer goes on, except a plain "OK" (not over capacity).
  static bool verdictHoldsScreen(const EventCheckInResult& result);
  static bool canRevoke(const EventCheckInResult& result);
  // The title of the only post when it is a session post; else none.
  std::optional<QString> singleSessionTitle() const;

  QCoro::Task<> restoreTargets();
  void dropStaleTargets(QList<EventCheckInTarget> kept);
  void selectTargets(QList<EventCheckInTarget> targets);
  void switchTargets(QList<EventCheckInTarget> targets);

  void handleDetectedText(const std::optional<QString>& text);
  void onAttemptChanged(const std::optional<CheckInAttempt>& attempt);

  void resume();
  void armVerdictDwell();
  void holdVerdict();
  void revoke(const EventCheckInResult& result);
  void registerAndCheckIn(const EventCheckInResult& result);
  void confirmTarget(const EventCheckInResult& result, const EventCheckInTarget& target);

  // The post the search by name checks in to: the one the volunteer last chose there while it is still in
  // force, else the only post or the running session's (manualCheckInPost); none: the search asks.
  std::optional<EventCheckInTarget> manualPost(const EventCheckInContext& context,
                                               const foundation::DateTime& now) const;
  void chooseManualPost(const EventCheckInTarget& post);

  // The search and the post switch cover the desk one at a time: opening one closes the other.
  void openManual();
  void closeManual();
  // The manual search started a check-in: its panel goes, the attempt shows.
  void manualCheckedIn();
  void openScopeSwitch();
  void closeScopeSwitch();
  // The application went to the background (false) or came back (true).
  void setAppActive(bool active);

 private:
  void cancelDwell();
  void persist(QList<EventCheckInTarget> targets);
  void notifyChanged();

  qint64 eventId_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<EventCheckInController> controller_;
  std::shared_ptr<EventCheckInScopeStore> store_;
  std::shared_ptr<CheckInCues> cues_;
  CheckInDeskHooks hooks_;
  foundation::Lifetime lifetime_;

  bool busy_ = false;
  bool manualOpen_ = false;
  bool switchOpen_ = false;
  bool dwelling_ = false;
  bool targetsRestored_ = false;
  QList<EventCheckInTarget> targets_;
  std::optional<EventCheckInTarget> manualChoice_;
  std::optional<QString> lastPayload_;
  std::optional<foundation::DateTime> lastPayloadAt_;
  foundation::Timer autoAdvance_;
};

}  // namespace halvoren
