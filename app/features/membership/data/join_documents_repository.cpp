#include "app/features/membership/data/join_documents_repository.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/interceptor_failure.h"

#include "halvoren_api/api/workspace_join_documents_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString joinDocumentsErrorReasonName(JoinDocumentsErrorReason reason) {
  switch (reason) {
    case JoinDocumentsErrorReason::notFound:
      return u"JoinDocumentsErrorReason.notFound"_s;
    case JoinDocumentsErrorReason::rateLimited:
      return u"JoinDocumentsErrorReason.rateLimited"_s;
    case JoinDocumentsErrorReason::unknown:
      break;
  }
  return u"JoinDocumentsErrorReason.unknown"_s;
}

JoinDocumentsException::JoinDocumentsException(JoinDocumentsErrorReason reason,
                                               std::optional<QString> message,
                                               std::optional<foundation::HttpException> cause)
    : Error(u"JoinDocumentsException("_s + joinDocumentsErrorReasonName(reason) + u"): "_s +
            message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

JoinDocumentsException JoinDocumentsException::fromHttp(const foundation::HttpException& error) {
  const foundation::HttpException failure = unwrapInterceptorFailure(error).failure;
  if (!failure.response()) {
    return JoinDocumentsException(JoinDocumentsErrorReason::unknown, failure.message(), failure);
  }
  const std::optional<QString> message = extractErrorMessage(*failure.response());
  if (failure.response()->statusCode == 429) {
    return JoinDocumentsException(JoinDocumentsErrorReason::rateLimited, message, failure);
  }
  if (extractErrorCode(*failure.response()) == u"WORKSPACE.NOT_FOUND"_s) {
    return JoinDocumentsException(JoinDocumentsErrorReason::notFound, message, failure);
  }
  return JoinDocumentsException(JoinDocumentsErrorReason::unknown, message, failure);
}

JoinDocumentsRepository::JoinDocumentsRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::WorkspaceJoinDocumentsApi>(std::move(client))) {}

QCoro::Task<QList<JoinDocument>> JoinDocumentsRepository::fetch(QString slug) const {
  auto documentsApi = api_;
  std::optional<api::ApiReply<api::GetWorkspaceJoinDocumentsApiResponse>> reply;
  try {
    reply = co_await documentsApi->getWorkspaceJoinDocuments(std::move(slug));
  } catch (const foundation::HttpException& e) {
    throw JoinDocumentsException::fromHttp(e);
  }
  if (!reply->data) {
    throw JoinDocumentsException(JoinDocumentsErrorReason::unknown,
                                 u"Empty response from getWorkspaceJoinDocuments"_s, std::nullopt);
  }
  QList<JoinDocument> documents;
  for (const auto& d : reply->data->data.documents) documents.append(joinDocumentFromPublic(d));
  co_return documents;
}

QCoro::Task<QList<JoinDocument>> JoinDocumentsRepository::fetchPreview(QString slug) const {
  auto documentsApi = api_;
  std::optional<api::ApiReply<api::GetWorkspaceJoinPreviewApiResponse>> reply;
  try {
    reply = co_await documentsApi->getWorkspaceJoinPreview(std::move(slug));
  } catch (const foundation::HttpException& e) {
    throw JoinDocumentsException::fromHttp(e);
  }
  if (!reply->data) {
    throw JoinDocumentsException(JoinDocumentsErrorReason::unknown,
                                 u"Empty response from getWorkspaceJoinPreview"_s, std::nullopt);
  }
  QList<JoinDocument> documents;
  for (const auto& d : reply->data->data.documents) documents.append(joinDocumentFromPreview(d));
  co_return documents;
}

}  // namespace halvoren
