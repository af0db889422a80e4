#include "app/features/contacts/application/public_user_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<PublicUserProfile> resolvePublicUser(foundation::Ref ref, QString username) {
  auto repository = ref.watch(publicUserRepositoryProvider);
  co_return co_await repository->fetchByUsername(std::move(username));
}

}  // namespace

const foundation::Provider<std::shared_ptr<PublicUserRepository>> publicUserRepositoryProvider =
    foundation::Provider<std::shared_ptr<PublicUserRepository>>::keepAlive(
        u"publicUserRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<PublicUserRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<PublicUserProfile, QString> resolvePublicUserProvider =
    foundation::FutureFamily<PublicUserProfile, QString>::autoDispose(u"resolvePublicUserProvider"_s,
                                                                      resolvePublicUser);

}  // namespace halvoren
