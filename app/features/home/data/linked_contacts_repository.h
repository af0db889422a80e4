// LinkedContactsRepository: the local contacts linked to a user, patched when that user changes their
// profile: the picture of every contact of the user, and the name of the contacts made from a shared
// workspace (a contact the user typed in keeps the name it was given).
//
//   auto repo = std::make_shared<LinkedContactsRepository>(contactsDao);
//   co_await repo->updateAvatar(userId, u"https://…/new.png"_s);
//   co_await repo->updateCoMemberName(userId, u"Anna"_s, std::nullopt);
//
// The database's failures reach the caller. Stateless; the DAO must outlive the calls. UI thread only; the
// writes run on the database worker.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ContactsDao;

class LinkedContactsRepository {
 public:
  explicit LinkedContactsRepository(std::shared_ptr<ContactsDao> contacts) : contacts_(std::move(contacts)) {}

  QCoro::Task<> updateAvatar(qint64 userId, std::optional<QString> avatarUrl) const;
  QCoro::Task<> updateCoMemberName(qint64 userId, QString firstName, std::optional<QString> lastName) const;

 private:
  std::shared_ptr<ContactsDao> contacts_;
};

}  // namespace halvoren
