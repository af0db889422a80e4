// DismissedInviteBannersStore: which invite banners each user closed, kept in the key-value table under
// "invite.banner.dismissed." + the user id as a JSON array of at most 64 keys (the newest kept). An empty
// list is no row. Sign-out deletes every user's row (clear()).
//
//   auto store = std::make_shared<DismissedInviteBannersStore>(kv);
//   QStringList keys = co_await store->read(userId);            // never fails: a broken row reads as empty
//   co_await store->write(userId, withDismissedInviteBanner(keys, token));
//
// Holds only the key-value accessor; UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace halvoren {

class KvDao;

class DismissedInviteBannersStore {
 public:
  explicit DismissedInviteBannersStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  static QString keyForUser(qint64 userId);

  // The stored keys in the order they were dismissed; empty on any failure.
  QCoro::Task<QStringList> read(qint64 userId) const;
  // Stores the newest 64 keys, or deletes the row for an empty list. Database failures reach the caller.
  QCoro::Task<> write(qint64 userId, QStringList keys) const;
  // Deletes the rows of every user.
  QCoro::Task<> clear() const;

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
