#include "app/features/contacts/data/contacts_repository.h"

#include "app/features/contacts/data/contact_rows.h"
#include "app/features/contacts/data/contacts_exception.h"

#include "app/core/offline/capped_listing.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/contact_api.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

struct ContactsRepository::Shared {
  std::shared_ptr<api::ContactApi> api;
  std::shared_ptr<ContactsDao> dao;
  std::shared_ptr<ContactsSyncTokenStore> tokens;
  std::shared_ptr<foundation::Clock> clock;
  SessionSource session;
  std::shared_ptr<KvDao> kv;
  bool running = false;
  bool rerun = false;
  // The favourite each contact should end with, and the lock that keeps its flips in order.
  QHash<qint64, bool> wantedFavorite;
  QHash<qint64, std::shared_ptr<foundation::AsyncMutex>> favoriteLocks;
  // The mark the server reported last, per contact: by a flip's reply or by a sync page, whichever came last.
  QHash<qint64, bool> serverFavorite;
  // Flips sent so far, the count at each contact's last flip, and the contacts with a flip on the wire: a page
  // asked for before a flip may show the mark from before it.
  qint64 flipsSent = 0;
  QHash<qint64, qint64> lastFlip;
  QSet<qint64> flipping;
};

namespace {

// Runs a REST call, turning the HTTP client's failure into the feature's.
template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return ContactsException::fromHttp(e); });
}

// What a sync page says of the server's favourite marks. A page that may predate a contact's last flip
// says nothing of it: the next flip is then sent and its reply checked.
void notePageMarks(QHash<qint64, bool>& serverFavorite, const QSet<qint64>& flipping,
                   const QHash<qint64, qint64>& lastFlip, const QList<api::ContactResponse>& contacts,
                   qint64 flipsBeforePage) {
  for (const api::ContactResponse& contact : contacts) {
    if (!contact.id || isSyntheticContact(contact)) continue;
    const qint64 id = *contact.id;
    if (contact.deletedAt || flipping.contains(id) || lastFlip.value(id, 0) > flipsBeforePage)
      serverFavorite.remove(id);
    else
      serverFavorite.insert(id, contact.isFavorite);
  }
}

// Ends a contact's flip on the wire however its request ends.
struct FlippingMark {
  QSet<qint64>& flipping;
  qint64 contactId;
  ~FlippingMark() { flipping.remove(contactId); }
};

struct RunningMark {
  bool& flag;
  explicit RunningMark(bool& f) : flag(f) { flag = true; }
  ~RunningMark() { flag = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

}  // namespace

ContactsRepository::ContactsRepository(std::shared_ptr<foundation::HttpClient> client,
                                       std::shared_ptr<ContactsDao> dao,
                                       std::shared_ptr<ContactsSyncTokenStore> tokens,
                                       std::shared_ptr<foundation::Clock> clock, SessionSource session,
                                       std::shared_ptr<KvDao> kv)
    : shared_(std::make_shared<Shared>()) {
  shared_->api = std::make_shared<api::ContactApi>(std::move(client));
  shared_->dao = std::move(dao);
  shared_->tokens = std::move(tokens);
  shared_->clock = std::move(clock);
  shared_->session = std::move(session);
  shared_->kv = std::move(kv);
}

ContactsRepository::~ContactsRepository() = default;

foundation::Stream<QList<Contact>> ContactsRepository::watchContacts() const {
  return shared_->dao->watchAll().transform<QList<Contact>>([](auto& out, const QList<ContactEntity>& rows) {
    QList<Contact> contacts;
    contacts.reserve(rows.size());
    for (const ContactEntity& row : rows) contacts.append(contactFromEntity(row));
    out.add(std::move(contacts));
  });
}

bool ContactsRepository::syncing() const { return shared_->running; }

QCoro::Task<> ContactsRepository::sync() {
  if (shared_->running) {
    shared_->rerun = true;
    co_return;
  }
  co_await runPasses(shared_);
}

QCoro::Task<> ContactsRepository::runPasses(std::shared_ptr<Shared> shared) {
  const RunningMark mark(shared->running);
  do {
    shared->rerun = false;
    co_await onePass(shared);
  } while (shared->rerun);
}

// What one pass has gathered so far, for its page reader.
struct ContactsRepository::PassState {
  SessionStamp stamp;
  std::optional<WriteTicket> ticket;  // taken with the stamp, before the first page
  std::optional<QString> token;
  // Decided by the first page of a fresh pass; a pass going on with a cut-short snapshot is one.
  std::optional<bool> fullSnapshot;
  std::optional<QString> nextToken;
  QList<AppContactsCompanion> collected;
  QStringList collectedRemovals;
};

QCoro::Task<ListingPage> ContactsRepository::readPage(std::shared_ptr<Shared> shared,
                                                      std::shared_ptr<PassState> pass,
                                                      std::optional<QString> cursor) {
  const qint64 flipsBeforePage = shared->flipsSent;
  const auto reply = co_await mapped(shared->api->listContacts(cursor, pass->token));
  // Another session's page tells nothing of this one's marks, and is written by no one.
  if (!pass->stamp.holds()) co_return ListingPage{};
  const api::ListContactsApiResponse empty;
  const api::ListContactsApiResponse& body = reply.data ? *reply.data : empty;
  notePageMarks(shared->serverFavorite, shared->flipping, shared->lastFlip, body.data, flipsBeforePage);
  if (!pass->fullSnapshot) pass->fullSnapshot = !pass->token || (reply.data && body.pagination.fullResync);
  QList<AppContactsCompanion> rows;
  QStringList removals;
  for (const api::ContactResponse& contact : body.data) {
    if (contact.deletedAt)
      removals.append(contactLocalKey(contact));
    else
      rows.append(contactRowOf(contact));
  }
  if (*pass->fullSnapshot) {
    pass->collected.append(rows);
    pass->collectedRemovals.append(removals);
  } else if (!rows.isEmpty() || !removals.isEmpty()) {
    co_await shared->dao->applyDeltaPage(std::move(rows), std::move(removals), *pass->ticket);
  }
  if (!body.pagination.hasMore) {
    pass->nextToken = body.pagination.syncToken;
    co_return ListingPage{true, std::nullopt};
  }
  co_return ListingPage{false, body.pagination.cursor};
}

QCoro::Task<> ContactsRepository::onePass(std::shared_ptr<Shared> shared) {
  auto pass = std::make_shared<PassState>();
  pass->stamp = SessionStamp::take(shared->session);
  pass->ticket = shared->dao->ticket();
  pass->token = co_await shared->tokens->read();
  if (pass->token && co_await shared->dao->hasUnknownWorkspaceProvenance()) {
    co_await shared->tokens->clear();
    pass->token.reset();
  }
  const std::shared_ptr<KvDao> kv = shared->kv;
  // GCC 12 miscompiles a co_await inside a conditional expression.
  ListingProgress before;
  if (kv) before = co_await ListingProgress::read(*kv, kProgressKey);
  if (before.resumeAt) pass->fullSnapshot = true;
  ListingFetch fetch = [shared, pass](std::optional<QString> cursor) {
    return readPage(shared, pass, std::move(cursor));
  };
  ListingPass read;
  std::exception_ptr failure;
  try {
    read = co_await readListingPass(std::move(fetch), kMaxPages, before.resumeAt, pass->stamp, std::nullopt);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A cursor that fails where the last pass stopped may never work again: the next pass starts over.
    if (kv && before.resumeAt && pass->stamp.holds()) co_await kv->remove(kProgressKey);
    std::rethrow_exception(failure);
  }
  if (read.end == ListingEnd::stale) co_return;
  if (!kv && read.end == ListingEnd::capped) read.end = ListingEnd::lost;
  if (pass->fullSnapshot.value_or(false)) {
    QStringList seen;
    seen.reserve(pass->collected.size());
    for (const AppContactsCompanion& row : pass->collected)
      seen.append(row.localKey.value().value_or(QString()));
    const ListingOutcome outcome = listingOutcome(read, before, seen);
    // Only the whole address book, seen in one pass or over several, may take away what it does not list; a
    // cut-short snapshot keeps the rows beyond where it stopped and the next pass goes on from there.
    if (outcome.reconcile)
      co_await shared->dao->reconcile(std::move(pass->collected), *pass->ticket, outcome.keep);
    else
      co_await shared->dao->applyDeltaPage(std::move(pass->collected), std::move(pass->collectedRemovals),
                                           *pass->ticket);
    if (kv && pass->stamp.holds())
      co_await ListingProgress::write(*kv, kProgressKey, outcome.progress, *pass->ticket);
  }
  if (pass->nextToken && !pass->nextToken->isEmpty() && pass->stamp.holds())
    co_await shared->tokens->write(*pass->nextToken, *pass->ticket);
}

QCoro::Task<PeerCard> ContactsRepository::fetchByUserId(qint64 userId) const {
  auto shared = shared_;
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::GetContactApiResponse>> reply;
  try {
    reply = co_await shared->api->getContactByUser(userId);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) {
    if (failure->response() && failure->response()->statusCode == 404) co_return PeerCard{};
    throw ContactsException::fromHttp(*failure);
  }
  if (!reply->data) throw ContactsException(ContactsErrorReason::unknown, u"Empty peer card payload"_s);
  co_return PeerCard{contactFromDto(reply->data->data)};
}

QCoro::Task<Contact> ContactsRepository::createPersonal(QString firstName, std::optional<QString> lastName,
                                                        QString source, std::optional<QString> username,
                                                        std::optional<QString> phone) const {
  auto shared = shared_;
  api::CreateContactRequest request;
  request.firstName = std::move(firstName);
  request.lastName = std::move(lastName);
  request.phone = std::move(phone);
  request.source_ = std::move(source);
  request.username = std::move(username);
  const auto reply = co_await mapped(shared->api->createContact(std::move(request)));
  if (!reply.data)
    throw ContactsException(ContactsErrorReason::unknown, u"Empty response from createContact"_s);
  co_return contactFromDto(reply.data->data);
}

QCoro::Task<Contact> ContactsRepository::updatePersonal(qint64 contactId, std::optional<QString> firstName,
                                                        std::optional<QString> lastName,
                                                        std::optional<QString> phone) const {
  auto shared = shared_;
  api::UpdateContactRequest request;
  request.firstName = std::move(firstName);
  request.lastName = std::move(lastName);
  request.phone = std::move(phone);
  const WriteTicket ticket = shared->dao->ticket();
  const auto reply = co_await mapped(shared->api->updateContact(contactId, std::move(request)));
  if (!reply.data)
    throw ContactsException(ContactsErrorReason::unknown, u"Empty response from updateContact"_s);
  QList<AppContactsCompanion> rows{contactRowOf(reply.data->data)};
  co_await shared->dao->applyDeltaPage(std::move(rows), QStringList(), ticket);
  co_return contactFromDto(reply.data->data);
}

QCoro::Task<> ContactsRepository::deletePersonal(qint64 contactId) const {
  auto shared = shared_;
  co_await shared->dao->softDeleteOptimistic(contactId, shared->clock->nowMs());
  std::exception_ptr failure;
  try {
    co_await mapped(shared->api->deleteContact(contactId));
  } catch (const ContactsException&) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await shared->dao->restoreDeleted(personalContactKey(contactId));
    std::rethrow_exception(failure);
  }
  co_await shared->dao->removeByLocalKey(personalContactKey(contactId));
}

QCoro::Task<> ContactsRepository::toggleFavorite(qint64 contactId, bool isFavorite) {
  auto shared = shared_;
  shared->wantedFavorite.insert(contactId, isFavorite);
  co_await shared->dao->setFavoriteOptimistic(contactId, isFavorite, shared->clock->nowMs());
  co_await favoriteRequests(shared, contactId, isFavorite);
}

QCoro::Task<> ContactsRepository::favoriteRequests(std::shared_ptr<Shared> shared, qint64 contactId,
                                                   bool isFavorite) {
  auto& lockSlot = shared->favoriteLocks[contactId];
  if (!lockSlot) lockSlot = std::make_shared<foundation::AsyncMutex>();
  const std::shared_ptr<foundation::AsyncMutex> lock = lockSlot;
  const auto guard = co_await lock->lock();
  std::exception_ptr failure;
  try {
    // A later tap may have changed the wish while this one waited: each flip aims at the latest wish.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool wanted = shared->wantedFavorite.value(contactId, isFavorite);
      const auto known = shared->serverFavorite.constFind(contactId);
      if (known != shared->serverFavorite.constEnd() && *known == wanted) break;
      shared->lastFlip.insert(contactId, ++shared->flipsSent);
      shared->flipping.insert(contactId);
      const FlippingMark flight{shared->flipping, contactId};
      const auto reply = co_await mapped(shared->api->toggleContactFavorite(contactId));
      if (!reply.data) break;
      shared->serverFavorite.insert(contactId, reply.data->data.isFavorite);
      if (reply.data->data.isFavorite == wanted) break;
    }
  } catch (const ContactsException&) {
    failure = std::current_exception();
  }
  if (failure) {
    const bool wanted = shared->wantedFavorite.value(contactId, isFavorite);
    shared->serverFavorite.remove(contactId);
    co_await shared->dao->setFavoriteOptimistic(contactId, !wanted, 0);
    std::rethrow_exception(failure);
  }
}

QCoro::Task<> ContactsRepository::applyLinkedUserName(qint64 userId, QString firstName,
                                                      std::optional<QString> lastName) const {
  auto dao = shared_->dao;
  co_await dao->updateNameForCoMember(userId, std::move(firstName), std::move(lastName));
}

QCoro::Task<> ContactsRepository::applyLinkedUserAvatar(qint64 userId,
                                                        std::optional<QString> avatarUrl) const {
  auto dao = shared_->dao;
  co_await dao->updateAvatarForUser(userId, std::move(avatarUrl));
}

}  // namespace halvoren
