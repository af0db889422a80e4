#include "app/features/contacts/application/edit_contact_controller.h"

#include "app/features/contacts/application/contacts_providers.h"

#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

EditContactController::EditContactController(foundation::Ref& ref)
    : StateNotifier(foundation::AsyncValue<std::monostate>::data({})), container_(&ref.container()) {}

QCoro::Task<Contact> EditContactController::submit(std::optional<qint64> serverId, QString firstName,
                                                   std::optional<QString> lastName,
                                                   std::optional<QString> phone) {
  foundation::ProviderContainer* container = container_;
  auto alive = lifetimeToken();
  setState(foundation::AsyncValue<std::monostate>::loading());
  std::exception_ptr failure;
  std::optional<Contact> updated;
  try {
    if (!serverId) throw foundation::StateError(u"The contact has no server id"_s);
    auto repository = container->read(contactsRepositoryProvider);
    updated = co_await repository->updatePersonal(*serverId, std::move(firstName), std::move(lastName),
                                                  std::move(phone));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(foundation::AsyncValue<std::monostate>::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(foundation::AsyncValue<std::monostate>::data({}));
  co_return std::move(*updated);
}

const foundation::NotifierProvider<EditContactController> editContactControllerProvider =
    foundation::NotifierProvider<EditContactController>::autoDispose(u"editContactControllerProvider"_s);

}  // namespace halvoren
