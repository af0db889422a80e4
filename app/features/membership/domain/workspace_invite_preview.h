// WorkspaceInvitePreview: what the client keeps of a workspace invite's public preview (its state, the
// workspace's name and slug, whether the caller already belongs there), and WorkspaceInviteErrorReason, why
// previewing or accepting an invite failed.
//
//   WorkspaceInvitePreview p = workspaceInvitePreviewFromApi(reply);
//   if (p.status != WorkspaceInviteStatusView::active) …   // the invite can no longer be used
//
// Plain values; any thread.
#pragma once

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class WorkspaceInviteStatusView { active, expired, exhausted, revoked };

// "ACTIVE", "EXPIRED", "EXHAUSTED", "REVOKED"; any other text reads as expired.
WorkspaceInviteStatusView workspaceInviteStatusFromWire(const QString& status);

struct WorkspaceInvitePreview {
  WorkspaceInviteStatusView status = WorkspaceInviteStatusView::expired;
  std::optional<QString> workspaceName;
  std::optional<QString> workspaceSlug;  // the key of its join documents
  std::optional<bool> alreadyMember;     // none counts as false
  bool operator==(const WorkspaceInvitePreview&) const = default;
};

WorkspaceInvitePreview workspaceInvitePreviewFromApi(const api::WorkspaceInvitePreviewResponse& response);

enum class WorkspaceInviteErrorReason {
  load,  // no reply at all, or a preview reply without data
  unauthorized,
  notFound,
  rateLimited,
  setIncomplete,
  consentStale,
  exhausted,
  expired,
  revoked,  // never read from a reply; the acceptance screen words it
  unknown,
};

// "WorkspaceInviteErrorReason.notFound".
QString workspaceInviteErrorReasonName(WorkspaceInviteErrorReason reason);

}  // namespace halvoren
