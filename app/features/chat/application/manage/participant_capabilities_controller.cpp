#include "app/features/chat/application/manage/participant_capabilities_controller.h"

#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCapabilitiesArea = u"[ParticipantCapabilities]"_s;

QSet<QString> shownCapabilities(const ChatParticipantInfo& participant) {
  return participant.capabilityOverride.value_or(participant.capabilities);
}

}  // namespace

ParticipantCapabilitiesController::ParticipantCapabilitiesController(foundation::Ref& ref,
                                                                     const ParticipantKey& key)
    : StateNotifier(ParticipantCapabilitiesState{}), key_(key), repo_(ref.watch(chatRepositoryProvider)) {
  bootTimer_ = ref.read(foundation::clockProvider)->singleShot(foundation::Duration(0), [this] {
    foundation::spawn(load(), kCapabilitiesArea);
  });
}

ParticipantCapabilitiesController::~ParticipantCapabilitiesController() = default;

void ParticipantCapabilitiesController::onDispose() { bootTimer_.cancel(); }

QCoro::Task<> ParticipantCapabilitiesController::load() {
  auto alive = lifetimeToken();
  auto repo = repo_;
  const ParticipantKey key = key_;
  std::optional<QList<ChatParticipantInfo>> roster;
  std::shared_ptr<const ChatException> refused;
  try {
    roster = co_await repo->listParticipants(key.chatId);
  } catch (const ChatException& e) {
    refused = std::make_shared<const ChatException>(e);
  }
  if (!alive) co_return;
  ParticipantCapabilitiesState next = state();
  next.isLoading = false;
  if (refused) {
    next.loadError = std::move(refused);
    setState(std::move(next));
    co_return;
  }
  const auto it = std::find_if(roster->cbegin(), roster->cend(),
                               [&key](const ChatParticipantInfo& p) { return p.id == key.userId; });
  if (it == roster->cend()) {
    next.loadError = std::make_shared<const ChatException>(ChatErrorReason::notParticipant, std::nullopt);
  } else {
    next.participant = *it;
    next.working = shownCapabilities(*it);
    next.loadError = nullptr;
  }
  setState(std::move(next));
}

QCoro::Task<> ParticipantCapabilitiesController::refresh() {
  ParticipantCapabilitiesState next = state();
  next.isLoading = true;
  next.loadError = nullptr;
  setState(std::move(next));
  co_await load();
}

bool ParticipantCapabilitiesController::refusesChange() const {
  // An owner always has every capability.
  return !mounted() || !state().participant || state().participant->role == GroupRole::owner ||
         state().isBusy;
}

QCoro::Task<bool> ParticipantCapabilitiesController::toggle(QString capability) {
  if (refusesChange()) co_return false;
  const QSet<QString> before = state().working;
  QSet<QString> switched = before;
  if (!switched.remove(capability)) switched.insert(capability);
  ParticipantCapabilitiesState next = state();
  next.working = switched;
  next.isBusy = true;
  setState(std::move(next));
  const std::optional<QSet<QString>> wanted = switched;
  co_return co_await persist(wanted, before);
}

QCoro::Task<bool> ParticipantCapabilitiesController::resetToDefault() {
  if (refusesChange()) co_return false;
  const QSet<QString> before = state().working;
  ParticipantCapabilitiesState next = state();
  next.isBusy = true;
  setState(std::move(next));
  const std::optional<QSet<QString>> noOverride;
  co_return co_await persist(noOverride, before);
}

QCoro::Task<bool> ParticipantCapabilitiesController::persist(std::optional<QSet<QString>> capabilities,
                                                             QSet<QString> restore) {
  auto alive = lifetimeToken();
  auto repo = repo_;
  const ParticipantKey key = key_;
  std::optional<ChatParticipantInfo> saved;
  std::exception_ptr failure;
  bool refused = false;
  try {
    saved = co_await repo->updateCapabilities(key.chatId, key.userId, std::move(capabilities));
  } catch (const ChatException&) {
    refused = true;
    failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(kCapabilitiesArea + (refused ? u" update failed: "_s : u" update error: "_s) +
                           foundation::describeException(failure));
  }
  if (!alive) co_return saved.has_value();
  ParticipantCapabilitiesState next = state();
  next.isBusy = false;
  if (saved) {
    next.working = shownCapabilities(*saved);
    next.participant = std::move(saved);
  } else {
    next.working = std::move(restore);
  }
  const bool ok = next.participant && !failure;
  setState(std::move(next));
  co_return ok;
}

const foundation::NotifierFamily<ParticipantCapabilitiesController, ParticipantKey>
    participantCapabilitiesControllerProvider =
        foundation::NotifierFamily<ParticipantCapabilitiesController, ParticipantKey>::autoDispose(
            QStringLiteral("participantCapabilitiesControllerProvider"));

}  // namespace halvoren
