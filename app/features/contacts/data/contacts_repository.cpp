#include "app/features/contacts/data/contacts_repository.h"

#include "app/features/contacts/data/contact_rows.h"
#include "app/features/contacts/data/contacts_exception.h"

#include "foundation/async/clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/contact_api.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

struct ContactsRepository::Shared {
  std::shared_ptr<api::ContactApi> api;
  std::shared_ptr<ContactsDao> dao;
  std::shared_ptr<ContactsSyncTokenStore> tokens;
  std::shared_ptr<foundation::Clock> clock;
  bool running = false;
  bool rerun = false;
  // The favourite each contact should end with, and the lock that keeps its flips in order.
  QHash<qint64, bool> wantedFavorite;
  QHash<qint64, std::shared_ptr<foundation::AsyncMutex>> favoriteLocks;
  // The mark the server reported last, per contact.
  QHash<qint64, bool> serverFavorite;
};

namespace {

// Runs a REST call, turning the HTTP client's failure into the feature's.
template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return ContactsException::fromHttp(e); });
}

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
                                       std::shared_ptr<foundation::Clock> clock)
    : shared_(std::make_shared<Shared>()) {
  shared_->api = std::make_shared<api::ContactApi>(std::move(client));
  shared_->dao = std::move(dao);
  shared_->tokens = std::move(tokens);
  shared_->clock = std::move(clock);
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

QCoro::Task<> ContactsRepository::onePass(std::shared_ptr<Shared> shared) {
  std::optional<QString> token = co_await shared->tokens->read();
  if (token && co_await shared->dao->hasUnknownWorkspaceProvenance()) {
    co_await shared->tokens->clear();
    token.reset();
  }
  std::optional<QString> cursor;
  std::optional<bool> fullSnapshot;
  bool complete = false;
  std::optional<QString> nextToken;
  QList<AppContactsCompanion> collected;
  QStringList collectedRemovals;
  for (int page = 0; page < kMaxPages; ++page) {
    const auto reply = co_await mapped(shared->api->listContacts(cursor, token));
    const api::ListContactsApiResponse empty;
    const api::ListContactsApiResponse& body = reply.data ? *reply.data : empty;
    if (!fullSnapshot) fullSnapshot = !token || (reply.data && body.pagination.fullResync);
    QList<AppContactsCompanion> rows;
    QStringList removals;
    for (const api::ContactResponse& contact : body.data) {
      if (contact.deletedAt)
        removals.append(contactLocalKey(contact));
      else
        rows.append(contactRowOf(contact));
    }
    if (*fullSnapshot) {
      collected.append(rows);
      collectedRemovals.append(removals);
    } else if (!rows.isEmpty() || !removals.isEmpty()) {
      co_await shared->dao->applyDeltaPage(std::move(rows), std::move(removals));
    }
    if (!body.pagination.hasMore) {
      complete = true;
      nextToken = body.pagination.syncToken;
      break;
    }
    cursor = body.pagination.cursor;
    if (!cursor) break;
  }
  if (fullSnapshot.value_or(false)) {
    // Only the whole address book may take away what it does not list; a cut-short snapshot keeps the rows
    // beyond where it stopped.
    if (complete)
      co_await shared->dao->reconcile(std::move(collected));
    else
      co_await shared->dao->applyDeltaPage(std::move(collected), std::move(collectedRemovals));
  }
  if (nextToken && !nextToken->isEmpty()) co_await shared->tokens->write(*nextToken);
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
  const auto reply = co_await mapped(shared->api->updateContact(contactId, std::move(request)));
  if (!reply.data)
    throw ContactsException(ContactsErrorReason::unknown, u"Empty response from updateContact"_s);
  QList<AppContactsCompanion> rows{contactRowOf(reply.data->data)};
  co_await shared->dao->applyDeltaPage(std::move(rows), QStringList());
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
