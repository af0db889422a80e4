#include "app/features/giving/domain/donation_texts.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<QString> donationVisibleText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QList<DonationRequisiteLine> donationRequisiteLines(const DonationRequisites& requisites,
                                                    const DonationTextLabels& labels) {
  QList<DonationRequisiteLine> lines{{labels.payee, requisites.payeeName, 3},
                                     {labels.inn, requisites.inn, 1}};
  if (requisites.kpp && !requisites.kpp->isEmpty()) lines.append({labels.kpp, *requisites.kpp, 1});
  lines.append({labels.account, requisites.account, 1});
  lines.append({labels.bank, requisites.bankName, 2});
  lines.append({labels.bic, requisites.bic, 1});
  lines.append({labels.correspondentAccount, requisites.correspondentAccount, 1});
  return lines;
}

QString donationRequisitesText(const DonationRequisites& requisites, const DonationPurpose* purpose,
                               const DonationTextLabels& labels) {
  QStringList lines;
  for (const DonationRequisiteLine& line : donationRequisiteLines(requisites, labels)) {
    lines.append(line.label + u": "_s + line.value);
  }
  if (purpose) lines.append(labels.paymentPurpose + u": "_s + purpose->purposeText);
  return lines.join(u'\n');
}

QString donationShareText(const DonationBlock& block, const DonationPurpose* purpose,
                          const DonationTextLabels& labels, const QString& fallbackHeadline) {
  QStringList paragraphs{donationVisibleText(block.headline).value_or(fallbackHeadline)};
  if (const DonationMethod* bank = block.requisitesMethod()) {
    paragraphs.append(donationRequisitesText(*bank->requisites, purpose, labels));
  }
  for (const DonationMethod& method : block.linkMethods()) paragraphs.append(method.link->url);
  paragraphs.append(block.disclaimer);
  return paragraphs.join(u"\n\n"_s);
}

}  // namespace halvoren
