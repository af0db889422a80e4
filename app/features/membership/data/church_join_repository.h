// ChurchJoinRepository: joins a church (its workspace, by slug) as a guest with the join documents the user
// accepted. ChurchJoinException is its one failure for a failed call; other screens word its reasons.
//
//   auto repo = std::make_shared<ChurchJoinRepository>(client);
//   api::MyWorkspaceMembershipDto membership = co_await repo->join(consents, u"riverside"_s);
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/features/membership/domain/church_join_error_reason.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
class WorkspaceCoreApi;
}

class ChurchJoinException final : public Error {
 public:
  ChurchJoinException(ChurchJoinErrorReason reason, std::optional<QString> message,
                      std::optional<foundation::Duration> retryAfter = std::nullopt,
                      std::optional<foundation::HttpException> cause = std::nullopt);

  ChurchJoinErrorReason reason() const { return reason_; }
  const std::optional<QString>& message() const { return message_; }
  // For rateLimited only: the wait the server asked for.
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }
  // "ChurchJoinException(ChurchJoinErrorReason.notPublic): <message>".
  QString toString() const { return Error::message(); }

  static ChurchJoinException fromHttp(const foundation::HttpException& error);

 private:
  ChurchJoinErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

class ChurchJoinRepository {
 public:
  explicit ChurchJoinRepository(std::shared_ptr<foundation::HttpClient> client);

  // The new membership (its workspaceId is what the caller moves into).
  QCoro::Task<api::MyWorkspaceMembershipDto> join(QList<ConsentChoice> consents, QString slug) const;

 private:
  std::shared_ptr<api::WorkspaceCoreApi> api_;
};

}  // namespace halvoren
