// The donation block and its payment QR payload through the container, keyed by the workspace slug:
// - donationRepositoryProvider: the repository on the shared HTTP client, for the container's life;
// - donationViewerIsMemberProvider(slug): whether the viewer belongs to that workspace (the church page's
//   membership); a failed check counts as a guest;
// - donationBlockProvider(slug): the block through the member or the public operation, or none;
// - donationQrPayloadProvider({slug, purpose, method, kopecks}): the text of the payment QR code; each
//   combination is its own member, dropped with its last watcher.
//
//   scope_.watch(donationBlockProvider(slug), [this](const foundation::AsyncValue<std::optional<DonationBlock>>& v) {…});
//   const QString payload = co_await container.future(donationQrPayloadProvider({slug, 7, 3, 50000}));
//
// The block and the payload follow the membership, which follows the session: signing in or out asks again
// through the other operation when the answer changed. UI thread only.
#pragma once

#include "app/features/giving/data/donation_repository.h"
#include "app/features/giving/domain/donation_block.h"

#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

// One payment QR payload: two keys are the same member when every field is equal (an absent one equals only
// another absent one).
struct DonationQrKey {
  QString slug;
  std::optional<qint64> purposeId;
  std::optional<qint64> methodId;
  std::optional<qint64> amountKopecks;

  bool operator==(const DonationQrKey&) const = default;
};
size_t qHash(const DonationQrKey& key, size_t seed = 0);

using DonationViewerIsMemberFamily = foundation::FutureFamily<bool, QString>;
using DonationBlockFamily = foundation::FutureFamily<std::optional<DonationBlock>, QString>;
using DonationQrPayloadFamily = foundation::FutureFamily<QString, DonationQrKey>;

extern const foundation::Provider<std::shared_ptr<DonationRepository>> donationRepositoryProvider;
extern const DonationViewerIsMemberFamily donationViewerIsMemberProvider;
extern const DonationBlockFamily donationBlockProvider;
extern const DonationQrPayloadFamily donationQrPayloadProvider;

}  // namespace halvoren
