#include "app/features/contacts/application/contacts_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/presence/application/presence_providers.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<std::shared_ptr<ContactsRepository>> contactsRepositoryProvider =
    foundation::Provider<std::shared_ptr<ContactsRepository>>::keepAlive(
        u"contactsRepositoryProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<KvDao> kv = ref.watch(kvDaoProvider);
          return std::make_shared<ContactsRepository>(
              ref.watch(apiClientProvider), ref.watch(contactsDaoProvider),
              std::make_shared<KvContactsSyncTokenStore>(kv), ref.watch(foundation::clockProvider),
              sessionSourceOf(ref), kv);
        });

namespace {

QCoro::Task<PeerCard> loadPeerCard(foundation::Ref ref, qint64 userId) {
  auto repository = ref.watch(contactsRepositoryProvider);
  co_return co_await repository->fetchByUserId(userId);
}

// The list's stream: the table's contacts, and the failures that must replace them.
struct ListFeed {
  foundation::StreamController<QList<Contact>> out{foundation::StreamOptions{true, true}};
  foundation::Subscription rows;
  foundation::Subscription failures;
};

foundation::Stream<QList<Contact>> buildContactsList(foundation::Ref& ref) {
  auto repository = ref.watch(contactsRepositoryProvider);
  auto sync = ref.watch(contactsListSyncProvider);
  auto feed = std::make_shared<ListFeed>();
  std::weak_ptr<ListFeed> weak = feed;
  feed->out.setOnListen([weak, repository, sync] {
    auto f = weak.lock();
    if (!f) return;
    f->rows = repository->watchContacts().listen(
        [weak, sync](const QList<Contact>& contacts) {
          sync->setShownCount(contacts.size());
          if (auto live = weak.lock()) live->out.add(contacts);
        },
        [weak](std::exception_ptr e) {
          if (auto live = weak.lock()) live->out.addError(std::move(e));
        });
    f->failures = sync->failures().listen([](int) {},
                                          [weak](std::exception_ptr e) {
                                            if (auto live = weak.lock()) live->out.addError(std::move(e));
                                          });
  });
  feed->out.setOnCancel([weak] {
    if (auto f = weak.lock()) {
      f->rows.cancel();
      f->failures.cancel();
    }
  });
  ref.onDispose([feed] {
    feed->rows.cancel();
    feed->failures.cancel();
  });
  return feed->out.stream();
}

}  // namespace

const foundation::FutureFamily<PeerCard, qint64> peerCardProvider =
    foundation::FutureFamily<PeerCard, qint64>::autoDispose(u"peerCardProvider"_s, loadPeerCard);

std::exception_ptr contactsModuleOffError(const std::exception_ptr& failure) {
  if (!failure) return nullptr;
  if (isModuleDisabledError(failure)) return failure;
  try {
    std::rethrow_exception(failure);
  } catch (const ContactsException& e) {
    if (e.cause()) {
      std::exception_ptr cause = std::make_exception_ptr(*e.cause());
      if (isModuleDisabledError(cause)) return cause;
    }
  } catch (...) {
  }
  return nullptr;
}

bool isContactsModuleOff(const std::exception_ptr& failure) {
  return static_cast<bool>(contactsModuleOffError(failure));
}

void ContactsListSync::onPassFailed(std::exception_ptr failure) {
  const std::exception_ptr moduleOff = contactsModuleOffError(failure);
  if (!moduleOff && shownCount_.value_or(0) != 0) return;
  if (moduleOff && notice_) notice_->tell(moduleOff);
  failures_.addError(std::move(failure));
}

const foundation::NotifierProvider<ContactsListErrorNotice> contactsListErrorNoticeProvider =
    foundation::NotifierProvider<ContactsListErrorNotice>::keepAlive(u"contactsListErrorNoticeProvider"_s);

const foundation::Provider<std::shared_ptr<ContactsListSync>> contactsListSyncProvider =
    foundation::Provider<std::shared_ptr<ContactsListSync>>::autoDispose(
        u"contactsListSyncProvider"_s, [](foundation::Ref& ref) {
          auto repository = ref.watch(contactsRepositoryProvider);
          auto holder = std::make_shared<std::weak_ptr<ContactsListSync>>();
          auto loop = attachLocalFirstSync(
              ref, u"contacts"_s, [repository] { return repository->sync(); },
              [holder](std::exception_ptr failure) {
                if (auto sync = holder->lock()) sync->onPassFailed(std::move(failure));
              });
          auto sync =
              std::make_shared<ContactsListSync>(loop, ref.read(contactsListErrorNoticeProvider.notifier()));
          *holder = sync;
          return sync;
        });

const foundation::StreamProvider<QList<Contact>> contactsListProvider =
    foundation::StreamProvider<QList<Contact>>::autoDispose(u"contactsListProvider"_s, buildContactsList);

QCoro::Task<> refreshContacts(foundation::ProviderContainer* container) {
  auto sync = container->read(contactsListSyncProvider);
  co_await sync->refresh();
}

const foundation::NotifierProvider<ContactsSortController> contactsSortControllerProvider =
    foundation::NotifierProvider<ContactsSortController>::keepAlive(u"contactsSortControllerProvider"_s);

const foundation::Provider<QSet<qint64>> onlineContactUserIdsProvider =
    foundation::Provider<QSet<qint64>>::autoDispose(
        u"onlineContactUserIdsProvider"_s, [](foundation::Ref& ref) {
          const foundation::AsyncValue<QList<Contact>> list = ref.watch(contactsListProvider);
          QSet<qint64> online;
          if (!list.valueOrNull()) return online;
          for (const Contact& contact : *list.valueOrNull()) {
            if (!contact.userId) continue;
            if (ref.watch(userOnlineProvider(*contact.userId))) online.insert(*contact.userId);
          }
          return online;
        });

bool isContactsDirectoryChanged(const foundation::CentrifugoPublication& publication) {
  const foundation::Json& json = publication.json();
  if (!json.is_object()) return false;
  const auto type = json.find("type");
  return type != json.end() && type->is_string() &&
         type->get_ref<const std::string&>() == "contacts.directory_changed";
}

void ContactsDirectoryRealtime::listen(
    const foundation::Stream<foundation::CentrifugoPublication>& publications,
    std::function<void()> onChanged) {
  subscription_ = publications.listen(
      [onChanged = std::move(onChanged)](const foundation::CentrifugoPublication& publication) {
        if (isContactsDirectoryChanged(publication)) onChanged();
      });
}

const foundation::Provider<std::shared_ptr<ContactsDirectoryRealtime>> contactsDirectoryRealtimeProvider =
    foundation::Provider<std::shared_ptr<ContactsDirectoryRealtime>>::keepAlive(
        u"contactsDirectoryRealtimeProvider"_s, [](foundation::Ref& ref) {
          auto realtime = std::make_shared<ContactsDirectoryRealtime>();
          const auto publications = ref.watch(userChannelPublicationsProvider);
          foundation::ProviderContainer* container = &ref.container();
          realtime->listen(publications, [container] {
            if (container->isDisposed()) return;
            // The repository current at the time of the notice; bursts fold into one more pass there.
            foundation::spawn(container->read(contactsRepositoryProvider)->sync(), u"[Contacts]"_s);
          });
          ref.onDispose([realtime] { realtime->cancel(); });
          return realtime;
        });

}  // namespace halvoren
