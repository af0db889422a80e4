// DonationSheetBody: the content of the donation sheet for a loaded block: the description, the purpose
// pills, the amount pills and the typed amount, the payment QR card, the payment purpose, the requisites,
// the information blocks, the thanks text and the disclaimer, then the payment links, "Copy the
// requisites", "Share" and "Save the QR code". Elements with nothing to show are left out.
//
//   auto* body = new DonationSheetBody(container, u"grace"_s, block, sheet);
//
// The first purpose is chosen from the start and no amount. A purpose or amount pill moves the QR card to
// its new payload at once; a typed amount moves it once typing settles (400 ms without an edit), so one
// request goes out per amount the giver stops at rather than one per keystroke. Leaving "Custom amount"
// hides the field but keeps its text.
//
// Keys: "donation-sheet-body", "donation-purpose-<id>", "donation-amount-none", "donation-amount-<roubles>",
// "donation-amount-custom", "donation-amount-field", "donation-purpose-text", "donation-requisite-<label>",
// "donation-disclaimer", "donation-link-<method id>", "donation-copy-requisites", "donation-share",
// "donation-save-qr" (and the QR card's). UI thread only; the container outlives the body.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/giving/application/donation_providers.h"
#include "app/features/giving/domain/donation_amount.h"
#include "app/features/giving/domain/donation_block.h"
#include "app/features/giving/domain/donation_texts.h"

#include "foundation/async/clock.h"
#include "foundation/async/debounce.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class DonationQrCard;

inline constexpr std::chrono::milliseconds kDonationAmountSettleDelay{400};

// "Purpose" and the like: the caption over a part of the sheet.
QWidget* makeDonationCaption(const QString& text, QWidget* parent);

class DonationSheetBody : public ScrollPageArea {
  Q_OBJECT

 public:
  DonationSheetBody(foundation::ProviderContainer& container, QString slug, DonationBlock block,
                    QWidget* parent = nullptr);
  ~DonationSheetBody() override;

  std::optional<qint64> purposeId() const { return purposeId_; }
  const DonationAmountChoice& amountChoice() const { return choice_; }
  // The kopecks of the current choice and text (none for no amount).
  std::optional<qint64> amountKopecks() const;
  // What the QR card asks for now (none without a requisites method).
  std::optional<DonationQrKey> qrKey() const;
  QString requisitesText() const;
  QString shareText() const;

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  const DonationPurpose* selectedPurpose() const;
  DonationQrKey currentQrKey() const;
  DonationTextLabels labels() const;
  void rebuild();
  void addPurposes(QVBoxLayout* layout, QWidget* page);
  void addAmountAndQr(QVBoxLayout* layout, QWidget* page);
  void addPaymentPurpose(QVBoxLayout* layout, QWidget* page);
  void addRequisites(QVBoxLayout* layout, QWidget* page, const DonationMethod& bank);
  void addInfoAndThanks(QVBoxLayout* layout, QWidget* page);
  void addActions(QVBoxLayout* layout, QWidget* page);
  // Puts the rebuilt page in place of the last one, at the place the giver had scrolled to.
  void showPage(QWidget* page, int scrolled);
  void choosePurpose(qint64 id);
  void chooseAmount(DonationAmountChoice choice);
  void amountEdited();
  void copy(const QString& text, const QString& confirmation);
  void openLink(const QString& url);
  QCoro::Task<> saveQr();

  foundation::ProviderContainer& container_;
  QString slug_;
  DonationBlock block_;
  std::optional<qint64> purposeId_;
  DonationAmountChoice choice_;
  TextEditingController amountText_;
  std::shared_ptr<foundation::Clock> clock_;
  std::unique_ptr<foundation::Debouncer> settle_;
  DonationQrCard* qrCard_ = nullptr;
  QWidget* page_ = nullptr;
  // Pages replaced by a rebuild, deleted on a later turn (or with the body, whichever comes first).
  QList<QPointer<QWidget>> retired_;
};

}  // namespace halvoren
