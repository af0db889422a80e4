// ProfileQrCard: the white card of a user's QR code — the code of the profile link (with "#k=" and the scan
// token when one is given, so that a scan opens the scanned-contact flow), the user's avatar on a white disc
// over its centre, the display name and "@" with the handle under it. White with black text in both themes.
//
//   auto* card = new ProfileQrCard(profile, 280, token, parent);
//   card->setScanToken(nextToken);          // a refreshed token redraws only the code
//
// Keys: "profile-qr-card", "profile-qr-code", "profile-qr-name", "profile-qr-username". UI thread only.
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenAvatar;
class KitLabel;
class ProfileQrCode;

// The own display name: the first name, then a blank and the trimmed last name when that is not empty.
QString profileDisplayName(const api::UserProfileResponse& profile);
// The profile link, with "#k=" and the token when one is given.
QString profileQrText(const QString& username, const std::optional<QString>& scanToken);

class ProfileQrCard : public QWidget {
  Q_OBJECT

 public:
  ProfileQrCard(api::UserProfileResponse profile, int size, std::optional<QString> scanToken,
                QWidget* parent = nullptr);

  void setScanToken(std::optional<QString> scanToken);
  void setCodeSize(int size);
  // The text the code holds now.
  QString encodedText() const;
  HalvorenAvatar* avatar() const { return avatar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  api::UserProfileResponse profile_;
  std::optional<QString> scanToken_;
  ProfileQrCode* code_ = nullptr;
  HalvorenAvatar* avatar_ = nullptr;
};

// The square of the code itself: the modules on white, with the avatar child centred over them.
class ProfileQrCode : public QWidget {
  Q_OBJECT

 public:
  ProfileQrCode(QString text, int size, QWidget* parent = nullptr);
  void setText(const QString& text);
  void setSide(int size);
  const QString& text() const { return text_; }
  int moduleCount() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int side_;
};

}  // namespace halvoren
