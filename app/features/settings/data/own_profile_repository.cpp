#include "app/features/settings/data/own_profile_repository.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/user_profile_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

OwnProfileRepository::OwnProfileRepository(std::shared_ptr<api::UserProfileApi> api) : api_(std::move(api)) {}

QCoro::Task<> OwnProfileRepository::updateProfile(api::UpdateUserProfileRequest request) const {
  auto api = api_;
  co_await api->updateUserProfile(std::move(request));
}

QCoro::Task<std::optional<api::UsernameAvailabilityResponse>> OwnProfileRepository::checkUsername(
    QString username) const {
  auto api = api_;
  auto answer = co_await api->checkUserUsernameAvailability(std::move(username));
  if (!answer.data) co_return std::nullopt;
  co_return answer.data->data;
}

QCoro::Task<> OwnProfileRepository::changeUsername(QString username) const {
  auto api = api_;
  // Named first: g++ 12 destroys a braced temporary inside a co_await expression twice.
  api::ChangeUsernameRequest request{.username = std::move(username)};
  co_await api->changeUsername(std::move(request));
}

const foundation::Provider<UserProfileApiFactory> userProfileApiFactoryProvider =
    foundation::Provider<UserProfileApiFactory>::keepAlive(
        u"userProfileApiFactoryProvider"_s, [](foundation::Ref&) -> UserProfileApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::UserProfileApi>(std::move(client));
          };
        });

const foundation::Provider<std::shared_ptr<OwnProfileRepository>> ownProfileRepositoryProvider =
    foundation::Provider<std::shared_ptr<OwnProfileRepository>>::autoDispose(
        u"ownProfileRepositoryProvider"_s, [](foundation::Ref& ref) {
          const UserProfileApiFactory factory = ref.watch(userProfileApiFactoryProvider);
          return std::make_shared<OwnProfileRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
