// BlockedUsersRepository: the users the signed-in user has blocked, as the server keeps them: the whole list,
// blocking one more and unblocking one. Failures (the HTTP client's) reach the caller unchanged.
//
//   auto repo = std::make_shared<BlockedUsersRepository>(client);
//   co_await repo->block(userId);
//   QList<api::BlockedUserResponse> everyone = co_await repo->readAll();   // at most ten pages of 100
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_client.h"

#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

namespace api {
class UserBlockApi;
}

class BlockedUsersRepository {
 public:
  explicit BlockedUsersRepository(std::shared_ptr<foundation::HttpClient> client);

  // See readBlockedUsers.
  QCoro::Task<QList<api::BlockedUserResponse>> readAll() const;
  QCoro::Task<> block(qint64 userId) const;
  QCoro::Task<> unblock(qint64 userId) const;

 private:
  std::shared_ptr<api::UserBlockApi> api_;
};

// Every user the signed-in user has blocked, in the server's order: page after page of 100, at most ten pages,
// up to the first page that is missing, empty or short. Failures reach the caller.
QCoro::Task<QList<api::BlockedUserResponse>> readBlockedUsers(std::shared_ptr<api::UserBlockApi> api);

}  // namespace halvoren
