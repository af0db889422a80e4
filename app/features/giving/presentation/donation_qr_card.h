// DonationQrCard: the payment QR code of the donation sheet: a white card (in every theme) with a 220-pixel
// square that shows a spinner while the payload loads, "Couldn't build the QR code" when it failed, and the
// code itself once it came, over the caption "Scan the QR code in your banking app".
//
//   auto* card = new DonationQrCard(container, DonationQrKey{slug, purposeId, methodId, kopecks}, this);
//   card->setKey(DonationQrKey{slug, purposeId, methodId, otherKopecks});   // asks for the new payload
//
// It watches donationQrPayloadProvider for its key; a new key watches the new member and lets the old one go.
// Keys: "donation-qr-card", "donation-qr" (the code), "donation-qr-error". UI thread only; the container
// outlives it.
#pragma once

#include "app/core/ui/qr/qr_code_matrix.h"
#include "app/features/giving/application/donation_providers.h"

#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedLayout;

namespace halvoren {

class Spinner;
class KitLabel;

// The code on screen: a square of the payload's code on white inside a margin of 10.
class DonationQrCodeView : public QWidget {
  Q_OBJECT

 public:
  explicit DonationQrCodeView(QWidget* parent = nullptr);
  void setPayload(const QString& payload);
  const QString& payload() const { return payload_; }
  bool hasCode() const { return code_.has_value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString payload_;
  std::optional<QrCodeMatrix> code_;
};

class DonationQrCard : public QWidget {
  Q_OBJECT

 public:
  DonationQrCard(foundation::ProviderContainer& container, DonationQrKey key, QWidget* parent = nullptr);

  void setKey(DonationQrKey key);
  const DonationQrKey& key() const { return key_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void follow();
  void render(const foundation::AsyncValue<QString>& value);

  foundation::ProviderContainer& container_;
  DonationQrKey key_;
  foundation::Subscription payload_;
  QStackedLayout* square_ = nullptr;
  Spinner* spinner_ = nullptr;
  KitLabel* error_ = nullptr;
  DonationQrCodeView* code_ = nullptr;
  KitLabel* caption_ = nullptr;
};

}  // namespace halvoren
