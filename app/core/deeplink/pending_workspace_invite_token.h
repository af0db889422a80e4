// PendingWorkspaceInviteToken: the token of a workspace invite found for a user who signed in without a
// workspace, kept in memory until the invitation flow uses it or the session ends.
//
//   container.read(pendingWorkspaceInviteTokenProvider.notifier())->setState(u"inv-1"_s);
//   std::optional<QString> token = container.read(pendingWorkspaceInviteTokenProvider);
//
// It follows changes of the session state (not its current value): becoming Unauthenticated drops the token,
// so an invite found for one account never reaches the next. Kept alive for the container's life; UI thread.
#pragma once

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class PendingWorkspaceInviteToken : public foundation::StateNotifier<std::optional<QString>> {
 public:
  explicit PendingWorkspaceInviteToken(foundation::Ref& ref);
};

extern const foundation::NotifierProvider<PendingWorkspaceInviteToken> pendingWorkspaceInviteTokenProvider;

}  // namespace halvoren
