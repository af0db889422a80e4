#include "app/features/home/data/user_profile_repository.h"

#include "foundation/async/error.h"
#include "halvoren_api/api/user_profile_api.h"

namespace halvoren {

UserProfileRepository::UserProfileRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::UserProfileApi>(std::move(client))) {}

QCoro::Task<api::UserProfileResponse> UserProfileRepository::fetchOwnProfile() const {
  auto profileApi = api_;
  const auto reply = co_await profileApi->getUserProfile();
  if (!reply.data) throw foundation::StateError(QStringLiteral("Empty profile response from getUserProfile"));
  co_return api::UserProfileResponse(reply.data->data);
}

}  // namespace halvoren
