#include "app/features/password_nudge/data/password_status_repository.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/auth_password_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

PasswordStatusRepository::PasswordStatusRepository(std::shared_ptr<api::AuthPasswordApi> api)
    : api_(std::move(api)) {}

QCoro::Task<bool> PasswordStatusRepository::hasPassword() const {
  auto api = api_;
  const auto reply = co_await api->getPasswordStatus();
  co_return reply.data&& reply.data->data&& reply.data->data->enabled;
}

const foundation::Provider<std::shared_ptr<PasswordStatusRepository>> passwordStatusRepositoryProvider =
    foundation::Provider<std::shared_ptr<PasswordStatusRepository>>::autoDispose(
        u"passwordStatusRepositoryProvider"_s, [](foundation::Ref& ref) {
          const AuthPasswordApiFactory factory = ref.watch(authPasswordApiFactoryProvider);
          return std::make_shared<PasswordStatusRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
