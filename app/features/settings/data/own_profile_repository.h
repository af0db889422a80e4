// OwnProfileRepository: the changes the signed-in user makes to the own profile — the profile's fields
// (PATCH /api/v1/user/profile), whether a username is free, and a new username.
//
//   auto repository = container.read(ownProfileRepositoryProvider);
//   co_await repository->updateProfile(request);                       // only the members that changed
//   std::optional<api::UsernameAvailabilityResponse> free = co_await repository->checkUsername(u"anna_k"_s);
//   co_await repository->changeUsername(u"anna_k"_s);
//
// The HTTP client's failures pass to the caller unchanged (the editors read the error codes themselves); a
// check without an answer in its reply is none. Holds one UserProfileApi, made by
// userProfileApiFactoryProvider over the shared client; a call keeps it alive itself. UI thread only.
#pragma once

#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren::api {
class UserProfileApi;
}

namespace halvoren {

class OwnProfileRepository {
 public:
  explicit OwnProfileRepository(std::shared_ptr<api::UserProfileApi> api);

  QCoro::Task<> updateProfile(api::UpdateUserProfileRequest request) const;
  QCoro::Task<std::optional<api::UsernameAvailabilityResponse>> checkUsername(QString username) const;
  QCoro::Task<> changeUsername(QString username) const;

 private:
  std::shared_ptr<api::UserProfileApi> api_;
};

using UserProfileApiFactory =
    std::function<std::shared_ptr<api::UserProfileApi>(std::shared_ptr<foundation::HttpClient>)>;

// Makes the own profile's REST object on a client.
extern const foundation::Provider<UserProfileApiFactory> userProfileApiFactoryProvider;
// Rebuilt when the shared client or the factory changes; auto-dispose.
extern const foundation::Provider<std::shared_ptr<OwnProfileRepository>> ownProfileRepositoryProvider;

}  // namespace halvoren
