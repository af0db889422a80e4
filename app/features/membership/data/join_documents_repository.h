// JoinDocumentsRepository: a workspace's join documents, publicly (for a visitor who may not be signed in)
// or for the signed-in user with an already-signed flag on each. JoinDocumentsException is its only failure
// for a failed call: not found, rate limited or unknown (a transport failure included).
//
//   auto repo = std::make_shared<JoinDocumentsRepository>(client);
//   QList<JoinDocument> documents = co_await repo->fetchPreview(u"riverside"_s);
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/features/membership/domain/join_document.h"

#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
class WorkspaceJoinDocumentsApi;
}

enum class JoinDocumentsErrorReason { notFound, rateLimited, unknown };

class JoinDocumentsException final : public Error {
 public:
  JoinDocumentsException(JoinDocumentsErrorReason reason, std::optional<QString> message,
                         std::optional<foundation::HttpException> cause);

  JoinDocumentsErrorReason reason() const { return reason_; }
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }
  // "JoinDocumentsException(JoinDocumentsErrorReason.notFound): <message>".
  QString toString() const { return Error::message(); }

  static JoinDocumentsException fromHttp(const foundation::HttpException& error);

 private:
  JoinDocumentsErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

QString joinDocumentsErrorReasonName(JoinDocumentsErrorReason reason);

class JoinDocumentsRepository {
 public:
  explicit JoinDocumentsRepository(std::shared_ptr<foundation::HttpClient> client);

  // The public list; no document is marked as already signed.
  QCoro::Task<QList<JoinDocument>> fetch(QString slug) const;
  // The signed-in user's list, with the server's already-signed flags.
  QCoro::Task<QList<JoinDocument>> fetchPreview(QString slug) const;

 private:
  std::shared_ptr<api::WorkspaceJoinDocumentsApi> api_;
};

}  // namespace halvoren
