// The texts the donation sheet copies and shares: the requisites as "label: value" lines, and the share text
// (headline, requisites, payment links and disclaimer as paragraphs). The labels come from the screen in
// its language, so these stay free of the catalogue.
//
//   const QString copied = donationRequisitesText(requisites, purpose, labels);
//   //   "Payee: Grace Church\nINN: 7701234567\n…\nPayment purpose: Donation for the roof"
//   const QString shared = donationShareText(block, purpose, labels, u"Donation requisites"_s);
//
// A KPP that is absent or empty leaves its line out, in the card as in the texts. Pure; any thread.
#pragma once

#include "app/features/giving/domain/donation_block.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct DonationTextLabels {
  QString payee;
  QString inn;
  QString kpp;
  QString account;
  QString bank;
  QString bic;
  QString correspondentAccount;
  QString paymentPurpose;
};

// One row of the requisites card: its label, its value and how many lines the value may take.
struct DonationRequisiteLine {
  QString label;
  QString value;
  int maxLines = 1;

  bool operator==(const DonationRequisiteLine&) const = default;
};

QList<DonationRequisiteLine> donationRequisiteLines(const DonationRequisites& requisites,
                                                    const DonationTextLabels& labels);

// The requisites' lines, then "Payment purpose: …" when a purpose is chosen; joined by "\n", none at the end.
QString donationRequisitesText(const DonationRequisites& requisites, const DonationPurpose* purpose,
                               const DonationTextLabels& labels);

// The headline (or `fallbackHeadline` when it is blank), the requisites text when the block has a requisites
// method, each link method's url, and the disclaimer as stored — joined by an empty line.
QString donationShareText(const DonationBlock& block, const DonationPurpose* purpose,
                          const DonationTextLabels& labels, const QString& fallbackHeadline);

// The text trimmed, or none when it is absent or blank.
std::optional<QString> donationVisibleText(const std::optional<QString>& text);

}  // namespace halvoren
