#include "app/features/settings/data/user_privacy_repository.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/error.h"
#include "halvoren_api/api/user_privacy_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

UserPrivacyRepository::UserPrivacyRepository(std::shared_ptr<api::UserPrivacyApi> api)
    : api_(std::move(api)) {}

QCoro::Task<api::UserPrivacyResponse> UserPrivacyRepository::read() const {
  auto api = api_;
  const auto reply = co_await api->getUserPrivacy();
  if (!reply.data) throw Error(u"Empty privacy response from getUserPrivacy"_s);
  co_return reply.data->data;
}

QCoro::Task<std::optional<api::UserPrivacyResponse>> UserPrivacyRepository::update(
    api::UpdateUserPrivacyRequest request) const {
  auto api = api_;
  const auto reply = co_await api->updateUserPrivacy(std::move(request));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data;
}

const foundation::Provider<UserPrivacyApiFactory> userPrivacyApiFactoryProvider =
    foundation::Provider<UserPrivacyApiFactory>::autoDispose(
        u"userPrivacyApiFactoryProvider"_s, [](foundation::Ref&) -> UserPrivacyApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::UserPrivacyApi>(std::move(client));
          };
        });

const foundation::Provider<std::shared_ptr<UserPrivacyRepository>> userPrivacyRepositoryProvider =
    foundation::Provider<std::shared_ptr<UserPrivacyRepository>>::autoDispose(
        u"userPrivacyRepositoryProvider"_s, [](foundation::Ref& ref) {
          const UserPrivacyApiFactory factory = ref.watch(userPrivacyApiFactoryProvider);
          return std::make_shared<UserPrivacyRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
