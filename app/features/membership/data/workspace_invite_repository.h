// WorkspaceInviteRepository: a workspace invite's public preview and its acceptance with the user's consents.
// WorkspaceInviteException, carrying only a reason, is its one failure for a failed call.
//
//   auto repo = std::make_shared<WorkspaceInviteRepository>(client);
//   WorkspaceInvitePreview preview = co_await repo->preview(token);
//   co_await repo->accept(token, acceptedConsentChoices(documents, ticked));
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/features/membership/domain/join_document.h"
#include "app/features/membership/domain/workspace_invite_preview.h"

#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

namespace api {
class WorkspaceCoreApi;
class WorkspaceInvitePreviewApi;
}  // namespace api

class WorkspaceInviteException final : public Error {
 public:
  explicit WorkspaceInviteException(WorkspaceInviteErrorReason reason)
      : Error(QStringLiteral("WorkspaceInviteException(") + workspaceInviteErrorReasonName(reason) +
              QStringLiteral(")")),
        reason_(reason) {}
  WorkspaceInviteErrorReason reason() const { return reason_; }

  static WorkspaceInviteException fromHttp(const foundation::HttpException& error);

 private:
  WorkspaceInviteErrorReason reason_;
};

// A successful accept; the reply's workspace and role are not used.
struct WorkspaceInviteAcceptOutcome {
  bool operator==(const WorkspaceInviteAcceptOutcome&) const = default;
};

class WorkspaceInviteRepository {
 public:
  explicit WorkspaceInviteRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<WorkspaceInvitePreview> preview(QString token) const;
  // Sends only the consents array, one item per choice in order.
  QCoro::Task<WorkspaceInviteAcceptOutcome> accept(QString token, QList<ConsentChoice> consents) const;

 private:
  std::shared_ptr<api::WorkspaceInvitePreviewApi> previewApi_;
  std::shared_ptr<api::WorkspaceCoreApi> coreApi_;
};

}  // namespace halvoren
