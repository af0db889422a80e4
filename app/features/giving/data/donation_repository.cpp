#include "app/features/giving/data/donation_repository.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/donation_member_api.h"
#include "halvoren_api/api/donation_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

DonationRepository::DonationRepository(std::shared_ptr<foundation::HttpClient> client)
    : member_(std::make_shared<api::DonationMemberApi>(client)),
      public_(std::make_shared<api::DonationPublicApi>(std::move(client))) {}

QCoro::Task<std::optional<DonationBlock>> DonationRepository::fetchBlock(QString slug, bool isMember) const {
  auto member = member_;
  auto guest = public_;
  std::optional<api::DonationBlockResponse> data;
  try {
    if (isMember) {
      const auto reply = co_await member->getWorkspaceDonation(slug);
      if (reply.data) data = reply.data->data;
    } else {
      const auto reply = co_await guest->getPublicWorkspaceDonation(slug);
      if (reply.data) data = reply.data->data;
    }
  } catch (const foundation::HttpException&) {
    co_return std::nullopt;
  }
  if (!data) co_return std::nullopt;
  co_return DonationBlock::fromResponse(*data);
}

QCoro::Task<QString> DonationRepository::fetchQrPayload(QString slug, bool isMember,
                                                        std::optional<qint64> purposeId,
                                                        std::optional<qint64> methodId,
                                                        std::optional<qint64> amountKopecks) const {
  auto member = member_;
  auto guest = public_;
  QString payload;
  if (isMember) {
    const auto reply = co_await member->getWorkspaceDonationQr(slug, purposeId, methodId, amountKopecks);
    if (reply.data) payload = reply.data->data.payload;
  } else {
    const auto reply = co_await guest->getPublicWorkspaceDonationQr(slug, purposeId, methodId, amountKopecks);
    if (reply.data) payload = reply.data->data.payload;
  }
  if (payload.isEmpty()) throw foundation::StateError(u"Empty donation QR payload for "_s + slug);
  co_return payload;
}

}  // namespace halvoren
