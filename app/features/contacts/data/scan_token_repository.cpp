#include "app/features/contacts/data/scan_token_repository.h"

#include "app/features/contacts/data/scan_token_exception.h"
#include "app/features/membership/domain/join_document.h"

#include "halvoren_api/api/scan_token_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ScanTokenException emptyResponse(const char* operation) {
  return ScanTokenException(ScanTokenErrorReason::unknown,
                            u"Empty response from "_s + QString::fromLatin1(operation));
}

ScanJoinDoc joinDocOf(const api::ScanJoinDocument& d) {
  return ScanJoinDoc{d.kind, d.title, d.version, d.hash, d.renderPath, d.required_, d.alreadySigned};
}

}  // namespace

ScanTokenRepository::ScanTokenRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::ScanTokenApi>(std::move(client))) {}

QCoro::Task<ScanMint> ScanTokenRepository::mint() const {
  auto scanApi = api_;
  std::optional<api::ApiReply<api::MintScanTokenApiResponse>> reply;
  try {
    reply = co_await scanApi->mintScanToken();
  } catch (const foundation::HttpException& e) {
    throw ScanTokenException::fromHttp(e);
  }
  if (!reply->data) throw emptyResponse("mintScanToken");
  co_return ScanMint{reply->data->data.token, reply->data->data.expiresIn};
}

QCoro::Task<ScanResolution> ScanTokenRepository::resolve(QString token) const {
  auto scanApi = api_;
  // Named, not a temporary of the awaiting expression: g++ 12 destroys those twice.
  api::ResolveScanTokenRequest request;
  request.token = std::move(token);
  std::optional<api::ApiReply<api::ResolveScanTokenApiResponse>> reply;
  try {
    reply = co_await scanApi->resolveScanToken(std::move(request));
  } catch (const foundation::HttpException& e) {
    throw ScanTokenException::fromHttp(e);
  }
  if (!reply->data) throw emptyResponse("resolveScanToken");
  const api::ResolveScanTokenResponse& r = reply->data->data;
  co_return ScanResolution{r.userId,
                           r.username,
                           r.firstName,
                           r.lastNameInitial,
                           r.avatarUrl,
                           r.sharedWorkspace,
                           r.guestOfCallerWorkspace,
                           r.connectWorkspaceId,
                           r.connectWorkspaceName};
}

QCoro::Task<ScanJoinPreview> ScanTokenRepository::joinPreview(qint64 targetUserId, qint64 workspaceId) const {
  auto scanApi = api_;
  std::optional<api::ApiReply<api::ScanJoinPreviewApiResponse>> reply;
  try {
    reply = co_await scanApi->getScanJoinPreview(targetUserId, workspaceId);
  } catch (const foundation::HttpException& e) {
    throw ScanTokenException::fromHttp(e);
  }
  if (!reply->data) throw emptyResponse("getScanJoinPreview");
  ScanJoinPreview preview;
  preview.workspaceName = reply->data->data.workspaceName;
  for (const api::ScanJoinDocument& d : reply->data->data.documents) preview.documents.append(joinDocOf(d));
  co_return preview;
}

QCoro::Task<ScanJoinResult> ScanTokenRepository::join(qint64 targetUserId, qint64 workspaceId,
                                                      std::optional<QString> message,
                                                      QList<ScanJoinDoc> consents) const {
  auto scanApi = api_;
  QList<ConsentChoice> choices;
  for (const ScanJoinDoc& d : consents) choices.append(ConsentChoice{d.kind, d.version, d.hash});
  api::ScanJoinRequest request;
  request.targetUserId = targetUserId;
  request.workspaceId = workspaceId;
  request.message = std::move(message);
  request.consents = consentItemsOf(choices);
  std::optional<api::ApiReply<api::ScanJoinApiResponse>> reply;
  try {
    reply = co_await scanApi->scanJoinAsGuest(std::move(request));
  } catch (const foundation::HttpException& e) {
    throw ScanTokenException::fromHttp(e);
  }
  if (!reply->data) throw emptyResponse("scanJoinAsGuest");
  co_return ScanJoinResult{reply->data->data.chatId};
}

QCoro::Task<ScanConnectResult> ScanTokenRepository::connect(qint64 targetUserId, qint64 workspaceId,
                                                            CrossChurchConsent consent) const {
  auto scanApi = api_;
  api::ConnectScanPeerRequest request;
  request.targetUserId = targetUserId;
  request.workspaceId = workspaceId;
  request.consentVersion = consent.version;
  request.consentHash = consent.textHash;
  std::optional<api::ApiReply<api::ConnectScanPeerApiResponse>> reply;
  try {
    reply = co_await scanApi->connectScanPeer(std::move(request));
  } catch (const foundation::HttpException& e) {
    throw ScanTokenException::fromHttp(e);
  }
  if (!reply->data) throw emptyResponse("connectScanPeer");
  co_return ScanConnectResult{reply->data->data.chatId};
}

}  // namespace halvoren
