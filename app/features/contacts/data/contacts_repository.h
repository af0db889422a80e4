// ContactsRepository: the one road between the contacts feature and the server and local database. It
// mirrors the address book into the local table by cursor pages and a stored sync token, streams that table
// to the lists, makes the changes to personal contacts (create, update, delete, favourite), looks a person
// up by user id, and patches the names and avatars of linked users.
//
//   co_await repository->sync();                        // one pass at a time; calls during it: one more
//   Subscription s = repository->watchContacts().listen(show);
//   PeerCard card = co_await repository->fetchByUserId(42);   // empty card: not in the address book
//
// A pass without a token, or one the server answers with fullResync, is a full snapshot: its rows are
// collected and reconciled at the end — but only a snapshot seen whole deletes the rows it did not list. One
// cut short by the page cap keeps its cursor in the key-value table ("contacts:listing") and the next pass
// goes on with the snapshot from there, until one reaches the end and deletes the rows none of those passes
// listed (capped_listing.h); one cut short by a lost cursor only adds and updates. A pass stops, writing
// nothing more, once the session changed (another user's or workspace's pages). Delta pages are
// written as they come; a contact with deletedAt removes its row. A row changed optimistically keeps that
// change until the server sends a version at least as new. Failures of REST calls become ContactsException;
// those of the database pass through. UI thread; the database work runs on its worker. A pass may outlive
// the repository: it holds what it uses.
#pragma once

#include "app/core/auth/session_stamp.h"
#include "app/core/offline/capped_listing.h"
#include "app/core/people/contact.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/features/contacts/data/contacts_sync_token_store.h"

#include "foundation/async/async_mutex.h"
#include "foundation/async/task.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class ContactApi;
}

namespace halvoren::foundation {

class Clock;
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

class KvDao;

// The result of a lookup by user id; no contact: the person is not in the user's address book.
struct PeerCard {
  std::optional<Contact> contact;
  bool operator==(const PeerCard&) const = default;
};

class ContactsRepository {
 public:
  static constexpr int kMaxPages = 50;

  static inline const QString kProgressKey = QStringLiteral("contacts:listing");

  // Without a session every pass writes; without the key-value table a capped snapshot is not continued.
  ContactsRepository(std::shared_ptr<foundation::HttpClient> client, std::shared_ptr<ContactsDao> dao,
                     std::shared_ptr<ContactsSyncTokenStore> tokens, std::shared_ptr<foundation::Clock> clock,
                     SessionSource session = {}, std::shared_ptr<KvDao> kv = nullptr);
  ~ContactsRepository();

  // Undeleted rows, favourites first, as contacts; a new list after every change of the table.
  foundation::Stream<QList<Contact>> watchContacts() const;

  QCoro::Task<> sync();
  bool syncing() const;

  QCoro::Task<PeerCard> fetchByUserId(qint64 userId) const;
  // Writes nothing locally: callers refresh the list afterwards.
  QCoro::Task<Contact> createPersonal(QString firstName, std::optional<QString> lastName, QString source,
                                      std::optional<QString> username,
                                      std::optional<QString> phone = std::nullopt) const;
  QCoro::Task<Contact> updatePersonal(qint64 contactId, std::optional<QString> firstName,
                                      std::optional<QString> lastName, std::optional<QString> phone) const;
  // The row leaves the lists at once; it comes back when the server refuses.
  QCoro::Task<> deletePersonal(qint64 contactId) const;
  // `isFavorite` is the value the user wants. The server only flips its mark, so the requests for one
  // contact run one at a time and a reply that disagrees with the latest wish is flipped once more. No flip
  // is sent when the server's mark, as its last flip reply or the sync page read after it said, is the wish.
  QCoro::Task<> toggleFavorite(qint64 contactId, bool isFavorite);
  QCoro::Task<> applyLinkedUserName(qint64 userId, QString firstName, std::optional<QString> lastName) const;
  QCoro::Task<> applyLinkedUserAvatar(qint64 userId, std::optional<QString> avatarUrl) const;

 private:
  struct Shared;
  struct PassState;
  static QCoro::Task<> runPasses(std::shared_ptr<Shared> shared);
  static QCoro::Task<> onePass(std::shared_ptr<Shared> shared);
  static QCoro::Task<ListingPage> readPage(std::shared_ptr<Shared> shared, std::shared_ptr<PassState> pass,
                                           std::optional<QString> cursor);
  static QCoro::Task<> favoriteRequests(std::shared_ptr<Shared> shared, qint64 contactId, bool isFavorite);

  std::shared_ptr<Shared> shared_;
};

}  // namespace halvoren
