// UserProfileRepository: the signed-in user's own profile as the server has it ("/api/v1/user/profile").
//
//   auto repo = std::make_shared<UserProfileRepository>(client);
//   api::UserProfileResponse me = co_await repo->fetchOwnProfile();
//
// Fails with a StateError "Empty profile response from getUserProfile" for a reply without data, and with
// the HTTP client's error of the call. Stateless; may be dropped while a call runs. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_client.h"

#include "halvoren_api/model/users_models.h"

#include <memory>

namespace halvoren {

namespace api {
class UserProfileApi;
}

class UserProfileRepository {
 public:
  explicit UserProfileRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<api::UserProfileResponse> fetchOwnProfile() const;

 private:
  std::shared_ptr<api::UserProfileApi> api_;
};

}  // namespace halvoren
