#include "app/features/settings/data/password_repository.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/auth_password_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

PasswordRepository::PasswordRepository(std::shared_ptr<api::AuthPasswordApi> api) : api_(std::move(api)) {}

QCoro::Task<PasswordStatus> PasswordRepository::status() const {
  auto api = api_;
  const auto reply = co_await api->getPasswordStatus();
  PasswordStatus status;
  if (reply.data && reply.data->data) {
    status.enabled = reply.data->data->enabled;
    status.updatedAt = reply.data->data->updatedAt;
  }
  co_return status;
}

QCoro::Task<> PasswordRepository::setPassword(api::SetPasswordRequest request) const {
  auto api = api_;
  co_await api->setPassword(std::move(request));
}

QCoro::Task<> PasswordRepository::deletePassword(api::DeletePasswordRequest request) const {
  auto api = api_;
  co_await api->deletePassword(std::move(request));
}

QCoro::Task<> PasswordRepository::requestChangeCode() const {
  auto api = api_;
  co_await api->requestPasswordChangeCode();
}

const foundation::Provider<std::shared_ptr<PasswordRepository>> passwordRepositoryProvider =
    foundation::Provider<std::shared_ptr<PasswordRepository>>::autoDispose(
        u"passwordRepositoryProvider"_s, [](foundation::Ref& ref) {
          const AuthPasswordApiFactory factory = ref.watch(authPasswordApiFactoryProvider);
          return std::make_shared<PasswordRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
