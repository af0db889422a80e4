// ParticipantCapabilitiesController: the capability editor of one participant of a group chat or channel
// (one per chat id and user id, disposed with its screen). It shows which of the seven capabilities the
// participant has (`working`: the override, else the effective set), switches one at a time and resets the
// participant to the role's defaults. A switch moves at once and is saved as the whole new set; the server's
// answer then replaces it, and a refusal puts back the set shown before. An owner's capabilities are never
// switched, and nothing is switched while a save runs.
//
//   auto editor = container.read(participantCapabilitiesControllerProvider({chatId, userId}).notifier());
//   bool saved = co_await editor->toggle(ChatCapability::pinMessage);
//
// The load starts right after construction. UI thread only; a save in flight at disposal runs to its end
// but writes nothing.
#pragma once

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_participant_info.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <tuple>

namespace halvoren {

class ChatRepository;

struct ParticipantKey {
  qint64 chatId = 0;
  qint64 userId = 0;
  bool operator==(const ParticipantKey&) const = default;
};

inline size_t qHash(const ParticipantKey& key, size_t seed = 0) {
  return foundation::hashValue(std::tie(key.chatId, key.userId), seed);
}

struct ParticipantCapabilitiesState {
  std::optional<ChatParticipantInfo> participant;  // as the server last gave it
  QSet<QString> working;                           // the capabilities shown as switched on
  bool isLoading = true;
  std::shared_ptr<const ChatException> loadError;  // notParticipant when the user is not in the roster
  bool isBusy = false;                             // a change is being saved
  bool operator==(const ParticipantCapabilitiesState&) const = default;
};

class ParticipantCapabilitiesController : public foundation::StateNotifier<ParticipantCapabilitiesState> {
 public:
  ParticipantCapabilitiesController(foundation::Ref& ref, const ParticipantKey& key);
  ~ParticipantCapabilitiesController() override;

  QCoro::Task<> refresh();
  // True when the change was saved; false at once without a participant, for an owner, or while busy.
  QCoro::Task<bool> toggle(QString capability);
  // Drops the participant's override so that the role's defaults apply; the same refusals as toggle.
  QCoro::Task<bool> resetToDefault();

 protected:
  void onDispose() override;

 private:
  QCoro::Task<> load();
  QCoro::Task<bool> persist(std::optional<QSet<QString>> capabilities, QSet<QString> restore);
  bool refusesChange() const;

  ParticipantKey key_;
  std::shared_ptr<ChatRepository> repo_;
  foundation::Timer bootTimer_;
};

extern const foundation::NotifierFamily<ParticipantCapabilitiesController, ParticipantKey>
    participantCapabilitiesControllerProvider;

}  // namespace halvoren
