#include "app/features/membership/domain/workspace_invite_preview.h"

namespace halvoren {

using namespace Qt::StringLiterals;

WorkspaceInviteStatusView workspaceInviteStatusFromWire(const QString& status) {
  if (status == u"ACTIVE") return WorkspaceInviteStatusView::active;
  if (status == u"EXHAUSTED") return WorkspaceInviteStatusView::exhausted;
  if (status == u"REVOKED") return WorkspaceInviteStatusView::revoked;
  return WorkspaceInviteStatusView::expired;
}

WorkspaceInvitePreview workspaceInvitePreviewFromApi(const api::WorkspaceInvitePreviewResponse& response) {
  return WorkspaceInvitePreview{workspaceInviteStatusFromWire(response.status), response.workspaceName,
                                response.workspaceSlug, response.alreadyMember};
}

QString workspaceInviteErrorReasonName(WorkspaceInviteErrorReason reason) {
  QString name;
  switch (reason) {
    case WorkspaceInviteErrorReason::load:
      name = u"load"_s;
      break;
    case WorkspaceInviteErrorReason::unauthorized:
      name = u"unauthorized"_s;
      break;
    case WorkspaceInviteErrorReason::notFound:
      name = u"notFound"_s;
      break;
    case WorkspaceInviteErrorReason::rateLimited:
      name = u"rateLimited"_s;
      break;
    case WorkspaceInviteErrorReason::setIncomplete:
      name = u"setIncomplete"_s;
      break;
    case WorkspaceInviteErrorReason::consentStale:
      name = u"consentStale"_s;
      break;
    case WorkspaceInviteErrorReason::exhausted:
      name = u"exhausted"_s;
      break;
    case WorkspaceInviteErrorReason::expired:
      name = u"expired"_s;
      break;
    case WorkspaceInviteErrorReason::revoked:
      name = u"revoked"_s;
      break;
    case WorkspaceInviteErrorReason::unknown:
      name = u"unknown"_s;
      break;
  }
  return u"WorkspaceInviteErrorReason."_s + name;
}

}  // namespace halvoren
