// AcceptInviteController: joins the chat of an invite token for the signed-in user, with the consent the
// invite asks for (the version and digest exactly as the preview gave them; never computed here). Its value
// is no outcome at first, loading while an acceptance runs, then the outcome or the error. Screen-scoped:
// each visit of the accept-invite screen starts with no outcome. The chat list is asked to refresh once the
// user has joined.
//
//   auto controller = container.read(acceptInviteControllerProvider.notifier());
//   InviteAcceptOutcome joined = co_await controller->accept(preview.consentHash, preview.consentVersion,
//   token);
//
// accept() stores a failure as the error value and throws it again (a ChatException for the server's
// refusals) so the screen can name the reason. UI thread only.
#pragma once

#include "app/features/chat/domain/invite_accept_outcome.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class AcceptInviteController : public foundation::AsyncNotifier<std::optional<InviteAcceptOutcome>> {
 public:
  explicit AcceptInviteController(foundation::Ref& ref);

  QCoro::Task<std::optional<InviteAcceptOutcome>> build() override;

  QCoro::Task<InviteAcceptOutcome> accept(std::optional<QString> consentHash,
                                          std::optional<QString> consentVersion, QString token);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::AsyncNotifierProvider<AcceptInviteController> acceptInviteControllerProvider;

}  // namespace halvoren
