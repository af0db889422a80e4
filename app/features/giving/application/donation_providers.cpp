#include "app/features/giving/application/donation_providers.h"

#include "app/core/api/api_providers.h"
#include "app/features/membership/application/church_membership_providers.h"

#include "foundation/di/ref.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<bool> donationViewerIsMember(foundation::Ref ref, QString slug) {
  try {
    co_return co_await ref.future(churchMembershipProvider(slug));
  } catch (const std::exception&) {
    // A membership that cannot be told is a guest's: the public block is there for everyone.
  }
  co_return false;
}

QCoro::Task<std::optional<DonationBlock>> donationBlock(foundation::Ref ref, QString slug) {
  auto repository = ref.watch(donationRepositoryProvider);
  const bool member = co_await ref.future(donationViewerIsMemberProvider(slug));
  co_return co_await repository->fetchBlock(slug, member);
}

QCoro::Task<QString> donationQrPayload(foundation::Ref ref, DonationQrKey key) {
  auto repository = ref.watch(donationRepositoryProvider);
  const bool member = co_await ref.future(donationViewerIsMemberProvider(key.slug));
  co_return co_await repository->fetchQrPayload(key.slug, member, key.purposeId, key.methodId,
                                                key.amountKopecks);
}

}  // namespace

size_t qHash(const DonationQrKey& key, size_t seed) {
  return foundation::hashValue(std::tie(key.slug, key.purposeId, key.methodId, key.amountKopecks), seed);
}

const foundation::Provider<std::shared_ptr<DonationRepository>> donationRepositoryProvider =
    foundation::Provider<std::shared_ptr<DonationRepository>>::keepAlive(
        u"donationRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<DonationRepository>(ref.watch(apiClientProvider));
        });

const DonationViewerIsMemberFamily donationViewerIsMemberProvider =
    DonationViewerIsMemberFamily::autoDispose(u"donationViewerIsMemberProvider"_s, donationViewerIsMember);

const DonationBlockFamily donationBlockProvider =
    DonationBlockFamily::autoDispose(u"donationBlockProvider"_s, donationBlock);

const DonationQrPayloadFamily donationQrPayloadProvider =
    DonationQrPayloadFamily::autoDispose(u"donationQrPayloadProvider"_s, donationQrPayload);

}  // namespace halvoren
