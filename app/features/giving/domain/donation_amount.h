// DonationAmountChoice and donationAmountKopecks: the amount a giver picks on the donation sheet — none, one
// of the preset rouble sums, or a sum typed by hand — and the kopecks the payment QR code is asked for.
//
//   donationAmountKopecks(DonationAmountChoice::preset(500), {});             // 50000
//   donationAmountKopecks(DonationAmountChoice::custom(), u" 0250 "_s);       // 25000
//   donationAmountKopecks(DonationAmountChoice::custom(), u"0"_s);            // none
//
// A typed sum counts from 1 to 1,000,000,000 roubles; anything else (empty, zero, too large, not a number)
// asks for no amount. Values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr qint64 kDonationCustomAmountMaxRoubles = 1'000'000'000;
inline constexpr int kDonationAmountFieldMaxLength = 10;

// The preset sums, in roubles, in the order the sheet offers them.
QList<int> donationAmountPresets();

struct DonationAmountChoice {
  enum class Kind { none, preset, custom };
  Kind kind = Kind::none;
  int roubles = 0;  // of a preset

  static DonationAmountChoice none() { return {}; }
  static DonationAmountChoice preset(int roubles) { return {Kind::preset, roubles}; }
  static DonationAmountChoice custom() { return {Kind::custom, 0}; }

  bool operator==(const DonationAmountChoice&) const = default;
};

std::optional<qint64> donationAmountKopecks(const DonationAmountChoice& choice, const QString& customText);

}  // namespace halvoren
