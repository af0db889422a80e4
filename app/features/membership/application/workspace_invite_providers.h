// Providers of workspace invites: the repository on the shared HTTP client and the preview of one token
// (loaded while a screen watches it; invalidating the member loads it again). A refusal is the member's
// error value, as a rule a WorkspaceInviteException.
//
//   scope_.watch(workspaceInvitePreviewProvider(token), [this](const AsyncValue<WorkspaceInvitePreview>&) { …
//   });
//
// UI thread only.
#pragma once

#include "app/features/membership/data/workspace_invite_repository.h"
#include "app/features/membership/domain/workspace_invite_preview.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<WorkspaceInviteRepository>>
    workspaceInviteRepositoryProvider;

QCoro::Task<WorkspaceInvitePreview> loadWorkspaceInvitePreview(foundation::Ref ref, QString token);

extern const foundation::FutureFamily<WorkspaceInvitePreview, QString> workspaceInvitePreviewProvider;

}  // namespace halvoren
