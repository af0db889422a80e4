// PendingChurchJoin: a church join that a signed-out visitor already confirmed (with the join documents
// they accepted), carried across sign-in so that profile set-up can finish it.
//
//   auto join = container.read(pendingChurchJoinProvider.notifier());
//   join->setState(PendingChurchJoinRequest{std::nullopt, church.name, church.slug});
//   join->acceptConsents(ticked);   // keeps name and slug; does nothing while no join is held
//
// Becoming signed out drops it; no other session change touches it. Kept alive for the container's life;
// UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PendingChurchJoinRequest {
  // The accepted join documents (kind, text version, text hash); none until the visitor accepted them.
  std::optional<QList<api::JoinWorkspaceConsentItem>> consents;
  QString name;
  QString slug;
  bool operator==(const PendingChurchJoinRequest&) const = default;
};

class PendingChurchJoin : public foundation::StateNotifier<std::optional<PendingChurchJoinRequest>> {
 public:
  explicit PendingChurchJoin(foundation::Ref& ref);

  void acceptConsents(QList<api::JoinWorkspaceConsentItem> items);
  void clear() { setState(std::nullopt); }
};

extern const foundation::NotifierProvider<PendingChurchJoin> pendingChurchJoinProvider;

}  // namespace halvoren
