#include "app/features/contacts/presentation/profile_qr_card.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/qr/qr_code_matrix.h"
#include "app/features/contacts/presentation/profile_qr_geometry.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The card keeps its own colours: a code must stay black on white to scan, whatever the theme.
const QColor kQrCardWhite(255, 255, 255);
const QColor kQrCardInk(0, 0, 0);
const QColor kQrCardGrey(0x8E, 0x8E, 0x93);
constexpr double kQrCardRadius = 24;
constexpr int kQrCardPadding = 20;
constexpr int kQrShadowSide = 6;
constexpr int kQrShadowTop = 2;
constexpr int kQrShadowBottom = 10;

}  // namespace

QString profileDisplayName(const api::UserProfileResponse& profile) {
  const QString last = profile.lastName.value_or(QString()).trimmed();
  return last.isEmpty() ? profile.firstName : profile.firstName + u' ' + last;
}

QString profileQrText(const QString& username, const std::optional<QString>& scanToken) {
  return scanToken ? buildUserScanUrl(username, *scanToken) : buildUserShareUrl(username);
}

ProfileQrCode::ProfileQrCode(QString text, int size, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), side_(size) {
  setObjectName(u"profile-qr-code"_s);
  setFixedSize(size, size);
}

void ProfileQrCode::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void ProfileQrCode::setSide(int size) {
  side_ = size;
  setFixedSize(size, size);
  update();
}

int ProfileQrCode::moduleCount() const {
  const std::optional<QrCodeMatrix> matrix = encodeQrCodeH(text_);
  return matrix ? matrix->width : 0;
}

void ProfileQrCode::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kQrCardWhite);
  const std::optional<QrCodeMatrix> matrix = encodeQrCodeH(text_);
  if (!matrix || side_ <= 0) return;
  const ProfileQrGeometry g = profileQrGeometry(side_, matrix->width);
  for (int y = 0; y < matrix->width; ++y) {
    for (int x = 0; x < matrix->width; ++x) {
      if (!matrix->at(x, y)) continue;
      // Edges rounded outwards so that neighbouring modules leave no hairline gaps between them.
      const QRectF cell(g.code.left() + x * g.moduleSide, g.code.top() + y * g.moduleSide, g.moduleSide,
                        g.moduleSide);
      p.fillRect(QRectF(QPointF(std::floor(cell.left()), std::floor(cell.top())),
                        QPointF(std::ceil(cell.right()), std::ceil(cell.bottom()))),
                 kQrCardInk);
    }
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kQrCardWhite);
  p.drawEllipse(g.avatarDisc);
}

ProfileQrCard::ProfileQrCard(api::UserProfileResponse profile, int size, std::optional<QString> scanToken,
                             QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), scanToken_(std::move(scanToken)) {
  setObjectName(u"profile-qr-card"_s);
  auto* layout = new QVBoxLayout(this);
  // The padding inside the card, plus the room its shadow takes around it.
  layout->setContentsMargins(kQrCardPadding + kQrShadowSide, kQrCardPadding + kQrShadowTop,
                             kQrCardPadding + kQrShadowSide, kQrCardPadding + kQrShadowBottom);
  layout->setSpacing(0);
  code_ = new ProfileQrCode(encodedText(), size, this);
  layout->addWidget(code_, 0, Qt::AlignHCenter);
  const QString name = profileDisplayName(profile_);
  avatar_ = new HalvorenAvatar(name, qint64(qHash(profile_.username)), kProfileQrAvatarShare * size, code_);
  avatar_->setAvatarUrl(profile_.avatarUrl);
  avatar_->setThumbSize(HalvorenAvatar::kLowResThumbSize);
  avatar_->setOpensViewer(false);
  setCodeSize(size);
  layout->addSpacing(12);
  auto* nameLabel = new KitLabel(
      name, TextStyle{20, QFont::DemiBold}, [](const QWidget*) { return kQrCardInk; }, this);
  nameLabel->setObjectName(u"profile-qr-name"_s);
  nameLabel->setMaxLines(2);
  nameLabel->setAlignment(Qt::AlignHCenter);
  layout->addWidget(nameLabel);
  layout->addSpacing(2);
  auto* handle = new KitLabel(
      u"@"_s + profile_.username, TextStyles::callout, [](const QWidget*) { return kQrCardGrey; }, this);
  handle->setObjectName(u"profile-qr-username"_s);
  handle->setAlignment(Qt::AlignHCenter);
  layout->addWidget(handle);
}

QString ProfileQrCard::encodedText() const { return profileQrText(profile_.username, scanToken_); }

void ProfileQrCard::setScanToken(std::optional<QString> scanToken) {
  scanToken_ = std::move(scanToken);
  code_->setText(encodedText());
}

void ProfileQrCard::setCodeSize(int size) {
  code_->setSide(size);
  const ProfileQrGeometry g = profileQrGeometry(size, 1);
  avatar_->setSize(g.avatar.width());
  avatar_->setGeometry(g.avatar.toAlignedRect());
  code_->setVisible(size > 0);
}

void ProfileQrCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A soft shadow a few pixels below the card, then the card.
  const QRectF card = QRectF(rect()).adjusted(kQrShadowSide, kQrShadowTop, -kQrShadowSide, -kQrShadowBottom);
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 7));
    p.drawRoundedRect(card.adjusted(-2 * i, 4 - i, 2 * i, 4 + 2 * i), kQrCardRadius + i, kQrCardRadius + i);
  }
  p.setBrush(kQrCardWhite);
  p.drawRoundedRect(card, kQrCardRadius, kQrCardRadius);
}

}  // namespace halvoren
