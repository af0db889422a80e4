// The contacts feature's providers — what the screens, the pickers and other features read:
// - contactsRepositoryProvider: the one ContactsRepository (keep-alive; rebuilt when the API client, the
//   contacts table or the key-value table changes);
// - peerCardProvider(userId): the address-book card of a person, from the server (auto-dispose);
// - contactsListSyncProvider: the background synchronisation of the list under the freshness key "contacts"
//   (auto-dispose: it runs while some contacts list is shown); refreshContacts runs it now;
// - contactsListProvider: the address book from the local table, at once and after every change; an error
//   only when a synchronisation fails while the list is empty, or the module is off (auto-dispose);
// - contactsListErrorNoticeProvider: the list's last finding that the module is switched off (keep-alive);
// - contactsSortControllerProvider: the chosen order, alphabetical at every start (keep-alive);
// - onlineContactUserIdsProvider: the user ids of listed contacts online now (auto-dispose; watching it
//   tracks the presence of every listed contact);
// - contactsDirectoryRealtimeProvider: starts a synchronisation on each "contacts.directory_changed" notice
//   of the user channel (keep-alive; listens while the user is signed in, once first watched).
//
//   scope_.watch(contactsListProvider, [this](const auto& value) { render(value); });
//   co_await refreshContacts(&container);   // pull to refresh; completes when the pass has ended
//
// UI thread only.
#pragma once

#include "app/core/offline/sync_retry_loop.h"
#include "app/core/people/contact.h"
#include "app/features/contacts/data/contacts_repository.h"
#include "app/features/contacts/domain/contacts_sort.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/stream_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_events.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <memory>
#include <optional>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ContactsRepository>> contactsRepositoryProvider;
extern const foundation::FutureFamily<PeerCard, qint64> peerCardProvider;

// The last time the contacts list found its module switched off (the server's module error itself, unwrapped),
// kept after the list has gone: the home shell learns of it without keeping the list (and its
// synchronisation) alive. Each finding is told, the same error again included. Keep-alive.
class ContactsListErrorNotice : public foundation::StateNotifier<std::exception_ptr> {
 public:
  ContactsListErrorNotice() : StateNotifier(nullptr, foundation::NotifyPolicy::Always) {}
  void tell(std::exception_ptr failure) { setState(std::move(failure)); }
};
extern const foundation::NotifierProvider<ContactsListErrorNotice> contactsListErrorNoticeProvider;

// The list's retry loop and the failures that become the list's error.
class ContactsListSync {
 public:
  explicit ContactsListSync(std::shared_ptr<SyncRetryLoop> loop,
                            std::shared_ptr<ContactsListErrorNotice> notice = nullptr)
      : loop_(std::move(loop)), notice_(std::move(notice)) {}

  QCoro::Task<> refresh() { return loop_->run(); }
  void pokeNow() { loop_->pokeNow(); }
  // What the list showed last: none before its first value.
  void setShownCount(qsizetype count) { shownCount_ = count; }
  // Failures of a pass that the list must show as its error.
  foundation::Stream<int> failures() const { return failures_.stream(); }
  void onPassFailed(std::exception_ptr failure);

 private:
  std::shared_ptr<SyncRetryLoop> loop_;
  std::shared_ptr<ContactsListErrorNotice> notice_;
  std::optional<qsizetype> shownCount_;
  foundation::StreamController<int> failures_{foundation::StreamOptions{true, true}};
};

// True when a failure turns even a list with contacts into the error state: the module is switched off.
bool isContactsModuleOff(const std::exception_ptr& failure);
// The module error inside such a failure (itself or a contacts error's cause); null for any other failure.
std::exception_ptr contactsModuleOffError(const std::exception_ptr& failure);

extern const foundation::Provider<std::shared_ptr<ContactsListSync>> contactsListSyncProvider;
extern const foundation::StreamProvider<QList<Contact>> contactsListProvider;
QCoro::Task<> refreshContacts(foundation::ProviderContainer* container);

class ContactsSortController : public foundation::StateNotifier<ContactsSortMode> {
 public:
  ContactsSortController() : StateNotifier(ContactsSortMode::alphabetical) {}
  void choose(ContactsSortMode mode) { setState(mode); }
};
extern const foundation::NotifierProvider<ContactsSortController> contactsSortControllerProvider;

extern const foundation::Provider<QSet<qint64>> onlineContactUserIdsProvider;

// Whether a user channel publication is the notice that the address book changed: a JSON object whose
// "type" is "contacts.directory_changed".
bool isContactsDirectoryChanged(const foundation::CentrifugoPublication& publication);

class ContactsDirectoryRealtime {
 public:
  void listen(const foundation::Stream<foundation::CentrifugoPublication>& publications,
              std::function<void()> onChanged);
  void cancel() { subscription_.cancel(); }

 private:
  foundation::Subscription subscription_;
};
extern const foundation::Provider<std::shared_ptr<ContactsDirectoryRealtime>>
    contactsDirectoryRealtimeProvider;

}  // namespace halvoren
