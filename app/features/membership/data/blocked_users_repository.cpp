#include "app/features/membership/data/blocked_users_repository.h"

#include "halvoren_api/api/user_block_api.h"

namespace halvoren {

namespace {

// The list is read 100 at a time and no further than 1,000 users: a page shorter than 100 is the last one,
// whatever the page count the server reports.
constexpr qint64 kMaxBlockPages = 10;
constexpr qsizetype kBlockPageSize = 100;

}  // namespace

BlockedUsersRepository::BlockedUsersRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::UserBlockApi>(std::move(client))) {}

QCoro::Task<QList<api::BlockedUserResponse>> BlockedUsersRepository::readAll() const {
  co_return co_await readBlockedUsers(api_);
}

QCoro::Task<> BlockedUsersRepository::block(qint64 userId) const {
  auto api = api_;
  co_await api->blockUser(userId);
}

QCoro::Task<> BlockedUsersRepository::unblock(qint64 userId) const {
  auto api = api_;
  co_await api->unblockUser(userId);
}

QCoro::Task<QList<api::BlockedUserResponse>> readBlockedUsers(std::shared_ptr<api::UserBlockApi> api) {
  QList<api::BlockedUserResponse> users;
  for (qint64 page = 0; page < kMaxBlockPages; ++page) {
    const auto reply = co_await api->listBlockedUsers(page);
    if (!reply.data || reply.data->data.isEmpty()) break;
    users.append(reply.data->data);
    if (reply.data->data.size() < kBlockPageSize) break;
  }
  co_return users;
}

}  // namespace halvoren
