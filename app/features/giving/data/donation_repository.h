// DonationRepository: a workspace's donation block and the payment QR payload the server builds for it,
// through the member operations for a member of the workspace and the public ones for everyone else.
//
//   std::optional<DonationBlock> block = co_await repository->fetchBlock(u"grace"_s, isMember);
//   QString payload = co_await repository->fetchQrPayload(u"grace"_s, isMember, purposeId, methodId, kopecks);
//
// fetchBlock answers none for any failure of the HTTP client (transport, time-out, error status, a reply that
// does not decode) and for an empty reply. fetchQrPayload lets the client's failures through and fails with
// a StateError "Empty donation QR payload for <slug>" when the reply has no payload. Holds the two API
// classes over one shared client; UI thread only.
#pragma once

#include "app/features/giving/domain/donation_block.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class HttpClient;
}
namespace api {
class DonationMemberApi;
class DonationPublicApi;
}  // namespace api

class DonationRepository {
 public:
  explicit DonationRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<std::optional<DonationBlock>> fetchBlock(QString slug, bool isMember) const;
  QCoro::Task<QString> fetchQrPayload(QString slug, bool isMember, std::optional<qint64> purposeId,
                                      std::optional<qint64> methodId,
                                      std::optional<qint64> amountKopecks) const;

 private:
  std::shared_ptr<api::DonationMemberApi> member_;
  std::shared_ptr<api::DonationPublicApi> public_;
};

}  // namespace halvoren
