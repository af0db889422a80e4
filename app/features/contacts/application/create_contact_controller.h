// CreateContactController: runs the one request of the new-contact form and tells whether it is running
// (loading), went through (data) or failed (error); it starts as data. After a contact is created the contacts
// list synchronises, since the create call writes nothing locally.
//
//   auto controller = container.read(createContactControllerProvider.notifier());
//   Contact created = co_await controller->submit(u"Anna"_s, std::nullopt, u"+79991234567"_s, u"MANUAL"_s,
//                                                 std::nullopt);   // throws ContactsException
//   container.read(createContactControllerProvider).isLoading();   // the form's busy flag
//
// Auto-dispose; a request running when the last watcher goes still completes. UI thread only.
#pragma once

#include "app/core/people/contact.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

#include <optional>
#include <variant>

namespace halvoren {

class CreateContactController : public foundation::StateNotifier<foundation::AsyncValue<std::monostate>> {
 public:
  explicit CreateContactController(foundation::Ref& ref);

  QCoro::Task<Contact> submit(QString firstName, std::optional<QString> lastName,
                              std::optional<QString> phone, QString source, std::optional<QString> username);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<CreateContactController> createContactControllerProvider;

}  // namespace halvoren
