// UserPrivacyRepository: the signed-in user's privacy settings on the server — reading them and changing
// some of them.
//
//   auto repository = ref.watch(userPrivacyRepositoryProvider);
//   api::UserPrivacyResponse privacy = co_await repository->read();
//   std::optional<api::UserPrivacyResponse> stored = co_await repository->update(request);
//
// The HTTP client's failures pass to the caller unchanged. A read without data fails with Error "Empty
// privacy response from getUserPrivacy"; a change answered without data gives none. Holds one
// UserPrivacyApi, made by userPrivacyApiFactoryProvider over the shared client; a call keeps it alive itself.
// UI thread only.
#pragma once

#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren::api {
class UserPrivacyApi;
}

namespace halvoren {

class UserPrivacyRepository {
 public:
  explicit UserPrivacyRepository(std::shared_ptr<api::UserPrivacyApi> api);

  QCoro::Task<api::UserPrivacyResponse> read() const;
  // The settings as the server stored them after the change.
  QCoro::Task<std::optional<api::UserPrivacyResponse>> update(api::UpdateUserPrivacyRequest request) const;

 private:
  std::shared_ptr<api::UserPrivacyApi> api_;
};

using UserPrivacyApiFactory =
    std::function<std::shared_ptr<api::UserPrivacyApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<UserPrivacyApiFactory> userPrivacyApiFactoryProvider;
// Rebuilt when the shared client or the factory changes; auto-dispose.
extern const foundation::Provider<std::shared_ptr<UserPrivacyRepository>> userPrivacyRepositoryProvider;

}  // namespace halvoren
