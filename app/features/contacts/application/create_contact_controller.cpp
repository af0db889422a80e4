#include "app/features/contacts/application/create_contact_controller.h"

#include "app/features/contacts/application/contacts_providers.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

CreateContactController::CreateContactController(foundation::Ref& ref)
    : StateNotifier(foundation::AsyncValue<std::monostate>::data({})), container_(&ref.container()) {}

QCoro::Task<Contact> CreateContactController::submit(QString firstName, std::optional<QString> lastName,
                                                     std::optional<QString> phone, QString source,
                                                     std::optional<QString> username) {
  foundation::ProviderContainer* container = container_;
  auto alive = lifetimeToken();
  setState(foundation::AsyncValue<std::monostate>::loading());
  auto repository = container->read(contactsRepositoryProvider);
  std::exception_ptr failure;
  std::optional<Contact> created;
  try {
    created = co_await repository->createPersonal(std::move(firstName), std::move(lastName),
                                                  std::move(source), std::move(username), std::move(phone));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(foundation::AsyncValue<std::monostate>::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(foundation::AsyncValue<std::monostate>::data({}));
  foundation::spawn(refreshContacts(container), u"[Contacts]"_s);
  co_return std::move(*created);
}

const foundation::NotifierProvider<CreateContactController> createContactControllerProvider =
    foundation::NotifierProvider<CreateContactController>::autoDispose(u"createContactControllerProvider"_s);

}  // namespace halvoren
