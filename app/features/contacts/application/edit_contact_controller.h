// EditContactController: runs the one request of the edit-contact form and tells whether it is running
// (loading), went through (data) or failed (error); it starts as data. The repository writes the changed
// contact into the local table, so the lists follow without a synchronisation.
//
//   auto controller = container.read(editContactControllerProvider.notifier());
//   Contact updated = co_await controller->submit(contact.serverId(), u"Anna"_s, std::nullopt, u""_s);
//   // "" removes the phone; none leaves it as it is
//
// A contact without a server id (a workspace co-member) cannot be saved: submit fails with StateError.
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

class EditContactController : public foundation::StateNotifier<foundation::AsyncValue<std::monostate>> {
 public:
  explicit EditContactController(foundation::Ref& ref);

  QCoro::Task<Contact> submit(std::optional<qint64> serverId, QString firstName,
                              std::optional<QString> lastName, std::optional<QString> phone);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<EditContactController> editContactControllerProvider;

}  // namespace halvoren
