#include "app/features/giving/domain/donation_block.h"

namespace halvoren {

DonationBlock DonationBlock::fromResponse(const api::DonationBlockResponse& response) {
  DonationBlock block;
  block.disclaimer = response.disclaimer;
  block.headline = response.headline;
  block.description = response.description;
  block.thanksText = response.thanksText;
  for (const api::DonationPublicPurpose& p : response.purposes) {
    block.purposes.append(DonationPurpose{p.id, p.title, p.description, p.purposeText});
  }
  for (const api::DonationPublicMethod& m : response.methods) {
    DonationMethod method;
    method.id = m.id;
    method.title = m.title;
    if (const auto& r = m.bankRequisites) {
      method.requisites = DonationRequisites{r->payeeName, r->inn, r->kpp,       r->personalAcc,
                                             r->bankName,  r->bic, r->correspAcc};
    }
    if (const auto& l = m.paymentLink) method.link = DonationLink{l->url, l->providerLabel};
    if (m.info) method.infoText = m.info->text;
    block.methods.append(std::move(method));
  }
  return block;
}

const DonationMethod* DonationBlock::requisitesMethod() const {
  for (const DonationMethod& method : methods) {
    if (method.requisites) return &method;
  }
  return nullptr;
}

QList<DonationMethod> DonationBlock::linkMethods() const {
  QList<DonationMethod> out;
  for (const DonationMethod& method : methods) {
    if (method.link) out.append(method);
  }
  return out;
}

QList<DonationMethod> DonationBlock::infoMethods() const {
  QList<DonationMethod> out;
  for (const DonationMethod& method : methods) {
    if (method.infoText && !method.requisites) out.append(method);
  }
  return out;
}

}  // namespace halvoren
