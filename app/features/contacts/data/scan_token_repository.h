// ScanTokenRepository: the scan-token REST family — minting the user's own short-lived token, resolving a
// scanned one to the person behind it, the join preview of that person's church, joining it as a guest with
// the documents the user accepted, and connecting with a guest of the user's own church.
//
//   auto repo = std::make_shared<ScanTokenRepository>(client);
//   ScanResolution who = co_await repo->resolve(token);
//   ScanConnectResult r = co_await repo->connect(who.userId, *who.connectWorkspaceId, shownConsent);
//
// Every failed call throws ScanTokenException; a reply without a body is unknown with the operation's
// "Empty response from …" text. The connect carries the version and hash of the consent text the user was
// shown beside the button, never a made-up one. No call sends an Idempotency-Key or touches the local
// database. Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/features/contacts/domain/scan_token_records.h"
#include "app/features/membership/domain/cross_church_consent.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class ScanTokenApi;
}

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

class ScanTokenRepository {
 public:
  explicit ScanTokenRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<ScanMint> mint() const;
  QCoro::Task<ScanResolution> resolve(QString token) const;
  QCoro::Task<ScanJoinPreview> joinPreview(qint64 targetUserId, qint64 workspaceId) const;
  // One consent item per document, in the order given (an empty list is sent as an empty array).
  QCoro::Task<ScanJoinResult> join(qint64 targetUserId, qint64 workspaceId, std::optional<QString> message,
                                   QList<ScanJoinDoc> consents) const;
  // `consent` is the record of the consent text the screen showed (buildCrossChurchConsent of that text).
  QCoro::Task<ScanConnectResult> connect(qint64 targetUserId, qint64 workspaceId,
                                         CrossChurchConsent consent) const;

 private:
  std::shared_ptr<api::ScanTokenApi> api_;
};

}  // namespace halvoren
