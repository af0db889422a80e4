#include "app/features/home/data/linked_contacts_repository.h"

#include "app/core/storage/db/daos/contacts/contacts_dao.h"

namespace halvoren {

QCoro::Task<> LinkedContactsRepository::updateAvatar(qint64 userId, std::optional<QString> avatarUrl) const {
  auto contacts = contacts_;
  co_await contacts->updateAvatarForUser(userId, std::move(avatarUrl));
}

QCoro::Task<> LinkedContactsRepository::updateCoMemberName(qint64 userId, QString firstName,
                                                           std::optional<QString> lastName) const {
  auto contacts = contacts_;
  co_await contacts->updateNameForCoMember(userId, std::move(firstName), std::move(lastName));
}

}  // namespace halvoren
