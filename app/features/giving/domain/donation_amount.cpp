#include "app/features/giving/domain/donation_amount.h"

namespace halvoren {

QList<int> donationAmountPresets() { return {500, 1000, 2000, 5000}; }

std::optional<qint64> donationAmountKopecks(const DonationAmountChoice& choice, const QString& customText) {
  switch (choice.kind) {
    case DonationAmountChoice::Kind::none:
      return std::nullopt;
    case DonationAmountChoice::Kind::preset:
      return qint64(choice.roubles) * 100;
    case DonationAmountChoice::Kind::custom:
      break;
  }
  bool ok = false;
  const qint64 roubles = customText.trimmed().toLongLong(&ok, 10);
  if (!ok || roubles < 1 || roubles > kDonationCustomAmountMaxRoubles) return std::nullopt;
  return roubles * 100;
}

}  // namespace halvoren
