// DonationBlock: what a workspace publishes for giving: its texts, the purposes of giving and the ways to
// give (bank requisites, payment links, information texts), each list in the server's order.
//
//   const DonationBlock block = DonationBlock::fromResponse(reply.data->data);
//   if (block.hasAnyWayToGive()) showRow();
//   const DonationMethod* bank = block.requisitesMethod();   // the first method with requisites, or null
//
// Nothing is trimmed or dropped when it is built: blank texts and empty methods are left to the screens.
// Values; any thread.
#pragma once

#include "halvoren_api/model/donations_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct DonationPurpose {
  qint64 id = 0;
  QString title;
  std::optional<QString> description;
  // The payment-purpose line of a bank transfer.
  QString purposeText;

  bool operator==(const DonationPurpose&) const = default;
};

struct DonationRequisites {
  QString payeeName;
  QString inn;
  std::optional<QString> kpp;
  QString account;
  QString bankName;
  QString bic;
  QString correspondentAccount;

  bool operator==(const DonationRequisites&) const = default;
};

struct DonationLink {
  QString url;
  std::optional<QString> providerLabel;

  bool operator==(const DonationLink&) const = default;
};

struct DonationMethod {
  qint64 id = 0;
  std::optional<QString> title;
  std::optional<DonationRequisites> requisites;
  std::optional<DonationLink> link;
  std::optional<QString> infoText;

  bool operator==(const DonationMethod&) const = default;
};

struct DonationBlock {
  QString disclaimer;
  std::optional<QString> headline;
  std::optional<QString> description;
  std::optional<QString> thanksText;
  QList<DonationPurpose> purposes;
  QList<DonationMethod> methods;

  static DonationBlock fromResponse(const api::DonationBlockResponse& response);

  // A method counts even when it carries no requisites, link or information.
  bool hasAnyWayToGive() const { return !methods.isEmpty(); }
  // The first method with requisites; null when none has them. Points into this block.
  const DonationMethod* requisitesMethod() const;
  // Every method with a link, whatever else it has.
  QList<DonationMethod> linkMethods() const;
  // Every method with an information text and without requisites.
  QList<DonationMethod> infoMethods() const;

  bool operator==(const DonationBlock&) const = default;
};

}  // namespace halvoren
