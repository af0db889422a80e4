// The share sheet of a church's page ("Tell your friends"): the white QR card of the church's public link, with
// the church's avatar over the code's centre, its name and the link without its scheme; and "Share the link",
// which hands an invitation with the link to the system's share menu (on a desktop without one, the
// clipboard).
//
//   spawn(showShareChurchSheet(this, container, showcase), u"[ChurchPage]"_s);
//
// Keys: "church-share-sheet", "church-qr-card", "church-qr-code", "church-qr-name", "church-qr-link",
// "church-share-button". The card stays black on white in both themes, so that the code scans. UI thread
// only; the container outlives the sheet.
#pragma once

#include "app/core/ui/qr/qr_code_matrix.h"
#include "app/features/church/domain/church_showcase.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenAvatar;
class PrimaryButton;

// The church's public web address: the link its QR code holds and its invitation carries.
QString churchPublicLink(const ChurchShowcase& showcase);
// The link as the card shows it: the first "https://" taken out.
QString churchLinkCaption(const QString& link);
QString churchInviteText(const ChurchPageStrings& texts, const ChurchShowcase& showcase);

class ChurchQrCode : public QWidget {
  Q_OBJECT

 public:
  ChurchQrCode(QString text, int side, QWidget* parent = nullptr);

  const QString& encodedText() const { return text_; }
  // What is drawn; none when the text fits no code or the QR library cannot be opened.
  const std::optional<QrCodeMatrix>& matrix() const { return matrix_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  std::optional<QrCodeMatrix> matrix_;
};

class ChurchQrCard : public QWidget {
  Q_OBJECT

 public:
  ChurchQrCard(const ChurchShowcase& showcase, QWidget* parent = nullptr);

  ChurchQrCode* code() const { return code_; }
  HalvorenAvatar* avatar() const { return avatar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChurchQrCode* code_ = nullptr;
  HalvorenAvatar* avatar_ = nullptr;
};

class ShareChurchSheetView : public QWidget {
  Q_OBJECT

 public:
  ShareChurchSheetView(foundation::ProviderContainer& container, ChurchShowcase showcase,
                       QWidget* parent = nullptr);

  ChurchQrCard* card() const { return card_; }
  PrimaryButton* shareButton() const { return share_; }

 private:
  foundation::ProviderContainer& container_;
  ChurchShowcase showcase_;
  ChurchQrCard* card_ = nullptr;
  PrimaryButton* share_ = nullptr;
};

QCoro::Task<> showShareChurchSheet(QWidget* context, foundation::ProviderContainer& container,
                                   ChurchShowcase showcase);

}  // namespace halvoren
