#include "app/features/events/application/checkin/check_in_desk.h"

#include "app/features/events/application/checkin/check_in_cues.h"
#include "app/features/events/application/checkin/event_check_in_controller.h"
#include "app/features/events/data/checkin/event_check_in_scope_store.h"
#include "app/features/events/domain/checkin/check_in_rules.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <exception>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDeskArea = u"[CheckInDesk]"_s;

// Saving and clearing the stored posts may fail; the desk goes on with the posts in force.
QCoro::Task<> checkInDeskIgnoringFailures(QCoro::Task<> work) {
  try {
    co_await std::move(work);
  } catch (const std::exception&) {
  }
}

}  // namespace

CheckInDesk::CheckInDesk(qint64 eventId, std::shared_ptr<foundation::Clock> clock,
                         std::shared_ptr<EventCheckInController> controller,
                         std::shared_ptr<EventCheckInScopeStore> store, std::shared_ptr<CheckInCues> cues,
                         CheckInDeskHooks hooks)
    : eventId_(eventId),
      clock_(std::move(clock)),
      controller_(std::move(controller)),
      store_(std::move(store)),
      cues_(std::move(cues)),
      hooks_(std::move(hooks)) {}

CheckInDesk::~CheckInDesk() { lifetime_.end(); }

bool CheckInDesk::dwellArmed() const { return autoAdvance_.isActive(); }

QList<EventCheckInTarget> CheckInDesk::availableTargets(const EventCheckInContext& context) {
  QList<EventCheckInTarget> out;
  if (context.offersDesk()) out.append(EventCheckInTarget::desk());
  for (const EventCheckInSessionInfo& session : context.sessions)
    out.append({.scope = EventCheckInScope::session, .sessionId = session.sessionId, .title = session.title});
  return out;
}

std::optional<QList<EventCheckInTarget>> CheckInDesk::staleTargetsCut(
    const EventCheckInContext& context) const {
  QList<EventCheckInTarget> kept;
  for (const EventCheckInTarget& target : targets_) {
    const bool offered = target.isDesk()
                             ? context.offersDesk()
                             : target.sessionId && context.sessionById(*target.sessionId) != nullptr;
    if (offered) kept.append(target);
  }
  if (kept.size() == targets_.size()) return std::nullopt;
  return kept;
}

bool CheckInDesk::verdictHoldsScreen(const EventCheckInResult& result) {
  return !(result.isOk() && !result.overCapacity);
}

bool CheckInDesk::canRevoke(const EventCheckInResult& result) {
  if (!(result.recorded || result.isAlreadyCheckedIn())) return false;
  if (!verdictHoldsScreen(result)) return false;
  const std::optional<EventCheckInScope> scope = checkInScopeFromWire(result.scope);
  if (!scope) return false;
  return *scope == EventCheckInScope::event || result.sessionId.has_value();
}

std::optional<QString> CheckInDesk::singleSessionTitle() const {
  if (targets_.size() != 1 || targets_.first().isDesk()) return std::nullopt;
  return targets_.first().title;
}

QCoro::Task<> CheckInDesk::restoreTargets() {
  const foundation::LifetimeToken alive = lifetime_.token();
  std::shared_ptr<EventCheckInScopeStore> store = store_;
  std::optional<QList<EventCheckInTarget>> stored;
  try {
    stored = co_await store->read(eventId_);
  } catch (const std::exception&) {
    stored.reset();
  }
  if (!alive) co_return;
  targetsRestored_ = true;
  if (stored) targets_ = std::move(*stored);
  notifyChanged();
}

void CheckInDesk::dropStaleTargets(QList<EventCheckInTarget> kept) {
  targets_ = kept;
  notifyChanged();
  if (kept.isEmpty()) {
    foundation::spawn(checkInDeskIgnoringFailures(store_->clear(eventId_)), kDeskArea);
  } else {
    persist(std::move(kept));
  }
}

void CheckInDesk::selectTargets(QList<EventCheckInTarget> targets) {
  if (targets.isEmpty()) return;
  targets_ = targets;
  notifyChanged();
  persist(std::move(targets));
}

void CheckInDesk::switchTargets(QList<EventCheckInTarget> targets) {
  if (targets.isEmpty()) return;
  targets_ = targets;
  switchOpen_ = false;
  lastPayload_.reset();
  lastPayloadAt_.reset();
  persist(std::move(targets));
  resume();
  notifyChanged();
}

void CheckInDesk::persist(QList<EventCheckInTarget> targets) {
  foundation::spawn(checkInDeskIgnoringFailures(store_->save(eventId_, std::move(targets))), kDeskArea);
}

void CheckInDesk::handleDetectedText(const std::optional<QString>& text) {
  const QString code = text.value_or(QString()).trimmed();
  const bool looks = looksLikeEventBadge(code, eventId_);
  const foundation::DateTime now = clock_->now();
  const bool within =
      looks && lastPayloadAt_ && lastPayload_ == code && (now - *lastPayloadAt_) < kSameCodeWindow;
  // The window runs from the latest sighting: a code held in front of the camera is sent once.
  if (looks && lastPayload_ == code) lastPayloadAt_ = now;
  if (within || busy_ || manualOpen_ || switchOpen_ || targets_.isEmpty()) return;
  if (!looks) {
    if (hooks_.notABadge) hooks_.notABadge();
    return;
  }
  lastPayload_ = code;
  lastPayloadAt_ = now;
  busy_ = true;
  controller_->scan(code, targets_);
}

void CheckInDesk::onAttemptChanged(const std::optional<CheckInAttempt>& attempt) {
  cancelDwell();
  if (!attempt) return;
  if (std::holds_alternative<CheckInPending>(*attempt)) {
    busy_ = true;
    dwelling_ = false;
  } else if (const auto* verdict = std::get_if<CheckInVerdictReceived>(&*attempt)) {
    if (verdictHoldsScreen(verdict->result)) {
      busy_ = true;
      dwelling_ = false;
      cues_->attention();
    } else {
      busy_ = false;
      dwelling_ = true;
      cues_->admitted();
      armVerdictDwell();
    }
  } else if (std::holds_alternative<CheckInRevoked>(*attempt)) {
    busy_ = false;
    dwelling_ = true;
    armVerdictDwell();
  } else {
    busy_ = true;
    dwelling_ = false;
    cues_->attention();
  }
}

void CheckInDesk::resume() {
  cancelDwell();
  dwelling_ = false;
  controller_->dismiss();
  busy_ = false;
  notifyChanged();
}

void CheckInDesk::armVerdictDwell() {
  cancelDwell();
  if (!dwelling_ || manualOpen_ || switchOpen_) return;
  autoAdvance_ = clock_->singleShot(kVerdictDwell, [this] { resume(); });
}

void CheckInDesk::holdVerdict() { cancelDwell(); }

void CheckInDesk::revoke(const EventCheckInResult& result) {
  const std::optional<EventCheckInScope> scope = checkInScopeFromWire(result.scope);
  if (!scope) return;
  cancelDwell();
  busy_ = true;
  dwelling_ = false;
  controller_->revoke(result.displayName, result.participantId, *scope,
                      *scope == EventCheckInScope::session ? result.sessionId : std::nullopt);
}

void CheckInDesk::registerAndCheckIn(const EventCheckInResult& result) {
  if (!result.sessionId) return;
  cancelDwell();
  controller_->registerAndCheckIn(result.participantId, *result.sessionId);
}

void CheckInDesk::confirmTarget(const EventCheckInResult& result, const EventCheckInTarget& target) {
  cancelDwell();
  controller_->confirmTarget(result.participantId, target);
}

std::optional<EventCheckInTarget> CheckInDesk::manualPost(const EventCheckInContext& context,
                                                          const foundation::DateTime& now) const {
  if (manualChoice_ && targets_.contains(*manualChoice_)) return manualChoice_;
  return manualCheckInPost(targets_, context.sessions, now);
}

void CheckInDesk::chooseManualPost(const EventCheckInTarget& post) { manualChoice_ = post; }

void CheckInDesk::openManual() {
  cancelDwell();
  switchOpen_ = false;
  manualOpen_ = true;
  notifyChanged();
}

void CheckInDesk::closeManual() {
  manualOpen_ = false;
  armVerdictDwell();
  notifyChanged();
}

void CheckInDesk::manualCheckedIn() {
  manualOpen_ = false;
  // A verdict that came back before the panel closed still gives way by itself.
  armVerdictDwell();
  notifyChanged();
}

void CheckInDesk::openScopeSwitch() {
  cancelDwell();
  manualOpen_ = false;
  switchOpen_ = true;
  notifyChanged();
}

void CheckInDesk::closeScopeSwitch() {
  switchOpen_ = false;
  armVerdictDwell();
  notifyChanged();
}

void CheckInDesk::setAppActive(bool active) {
  if (active) {
    // A clean verdict interrupted by the background gets a fresh dwell.
    armVerdictDwell();
  } else {
    cancelDwell();
  }
}

void CheckInDesk::cancelDwell() { autoAdvance_.cancel(); }

void CheckInDesk::notifyChanged() {
  if (hooks_.changed) hooks_.changed();
}

}  // namespace halvoren
