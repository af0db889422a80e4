#include "app/features/church/presentation/page/share_church_sheet.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/church/presentation/page/church_avatar_color.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The card keeps its own colours: a code must stay black on white to scan, whatever the theme.
const QColor kQrWhite(255, 255, 255);
const QColor kQrInk(0, 0, 0);
const QColor kQrLinkGrey(0x3C, 0x3C, 0x43, 153);
const QString kShareArea = u"[ChurchPage]"_s;
constexpr int kQrCodeSide = 220;
constexpr double kQrAvatarSide = 44;
constexpr double kQrAvatarRing = 4;
constexpr int kQrAvatarThumb = 96;
constexpr double kQrCardRadius = 24;
constexpr int kQrCardPadding = 20;
// Room around the card for its shadow (4 down, blur 12).
constexpr int kQrShadowSide = 12;
constexpr int kQrShadowTop = 8;
constexpr int kQrShadowBottom = 16;

}  // namespace

QString churchPublicLink(const ChurchShowcase& showcase) { return buildUserShareUrl(showcase.slug); }

QString churchLinkCaption(const QString& link) {
  QString caption = link;
  const qsizetype at = caption.indexOf(u"https://"_s);
  if (at >= 0) caption.remove(at, 8);
  return caption;
}

QString churchInviteText(const ChurchPageStrings& texts, const ChurchShowcase& showcase) {
  return texts.churchPageShareInvite(showcase.name, churchPublicLink(showcase));
}

ChurchQrCode::ChurchQrCode(QString text, int side, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), matrix_(encodeQrCodeH(text_)) {
  setObjectName(u"church-qr-code"_s);
  setFixedSize(side, side);
}

void ChurchQrCode::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kQrWhite);
  if (!matrix_ || matrix_->width <= 0) return;
  const double module = double(width()) / matrix_->width;
  for (int y = 0; y < matrix_->width; ++y) {
    for (int x = 0; x < matrix_->width; ++x) {
      if (!matrix_->at(x, y)) continue;
      // Edges rounded outwards so that neighbouring modules leave no hairline gaps between them.
      p.fillRect(QRectF(QPointF(std::floor(x * module), std::floor(y * module)),
                        QPointF(std::ceil((x + 1) * module), std::ceil((y + 1) * module))),
                 kQrInk);
    }
  }
  // The avatar's white disc; level H restores what it covers.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kQrWhite);
  const double disc = kQrAvatarSide + 2 * kQrAvatarRing;
  p.drawEllipse(QRectF((width() - disc) / 2, (height() - disc) / 2, disc, disc));
}

ChurchQrCard::ChurchQrCard(const ChurchShowcase& showcase, QWidget* parent) : QWidget(parent) {
  setObjectName(u"church-qr-card"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kQrCardPadding + kQrShadowSide, kQrCardPadding + kQrShadowTop,
                             kQrCardPadding + kQrShadowSide, kQrCardPadding + kQrShadowBottom);
  layout->setSpacing(0);
  const QString link = churchPublicLink(showcase);
  code_ = new ChurchQrCode(link, kQrCodeSide, this);
  layout->addWidget(code_, 0, Qt::AlignHCenter);
  avatar_ = new HalvorenAvatar(showcase.name, showcase.id, kQrAvatarSide, code_);
  avatar_->setObjectName(u"church-qr-avatar"_s);
  avatar_->setAvatarUrl(showcase.logoUrl);
  avatar_->setThumbSize(kQrAvatarThumb);
  avatar_->setColor(churchAvatarColor(showcase));
  avatar_->setOpensViewer(false);
  avatar_->setGeometry(QRectF((kQrCodeSide - kQrAvatarSide) / 2, (kQrCodeSide - kQrAvatarSide) / 2,
                              kQrAvatarSide, kQrAvatarSide)
                           .toAlignedRect());
  layout->addSpacing(12);
  auto* name = new KitLabel(
      showcase.name, TextStyle{20, QFont::DemiBold}, [](const QWidget*) { return kQrInk; }, this);
  name->setObjectName(u"church-qr-name"_s);
  name->setMaxLines(2);
  name->setAlignment(Qt::AlignHCenter);
  layout->addWidget(name);
  layout->addSpacing(2);
  auto* caption = new KitLabel(
      churchLinkCaption(link), TextStyles::footnote, [](const QWidget*) { return kQrLinkGrey; }, this);
  caption->setObjectName(u"church-qr-link"_s);
  caption->setMaxLines(1);
  caption->setAlignment(Qt::AlignHCenter);
  layout->addWidget(caption);
}

void ChurchQrCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kQrShadowSide, kQrShadowTop, -kQrShadowSide, -kQrShadowBottom);
  // A soft shadow, black at 8 % opacity, 4 pixels down, spread over about 12 pixels.
  for (int i = 6; i >= 1; --i) {
    QPainterPath shade;
    const double grow = i * 2.0;
    shade.addRoundedRect(card.translated(0, 4).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                         kQrCardRadius + grow / 2, kQrCardRadius + grow / 2);
    p.fillPath(shade, QColor(0, 0, 0, 4));
  }
  QPainterPath shape;
  shape.addRoundedRect(card, kQrCardRadius, kQrCardRadius);
  p.fillPath(shape, kQrWhite);
}

ShareChurchSheetView::ShareChurchSheetView(foundation::ProviderContainer& container, ChurchShowcase showcase,
                                           QWidget* parent)
    : QWidget(parent), container_(container), showcase_(std::move(showcase)) {
  setObjectName(u"church-share-sheet"_s);
  const ChurchPageStrings t = ChurchPageStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 20, 16, 20);
  layout->setSpacing(0);
  card_ = new ChurchQrCard(showcase_, this);
  layout->addWidget(card_, 0, Qt::AlignHCenter);
  layout->addSpacing(20 - kQrShadowBottom / 2);
  share_ = new PrimaryButton(t.churchPageShareButton(), this);
  share_->setObjectName(u"church-share-button"_s);
  QPointer<ShareChurchSheetView> self(this);
  share_->setOnPressed([self] {
    if (!self) return;
    const QString text = churchInviteText(ChurchPageStrings::of(self), self->showcase_);
    foundation::spawn(
        shareAppText(QPointer<QWidget>(self->share_), self->container_.read(shareSheetProvider), text),
        kShareArea);
  });
  layout->addWidget(share_);
}

QCoro::Task<> showShareChurchSheet(QWidget* context, foundation::ProviderContainer& container,
                                   ChurchShowcase showcase) {
  if (!context) co_return;
  const QString title = ChurchPageStrings::of(context).churchPageShareTitle();
  foundation::ProviderContainer* c = &container;
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12, and
  // the showcase it holds with it.
  SheetContentBuilder content = [c, showcase](QWidget* sheet) -> QWidget* {
    return new ShareChurchSheetView(*c, showcase, sheet);
  };
  QCoro::Task<std::optional<bool>> shown = showHalvorenSheet<bool>(context, std::move(content), title);
  co_await std::move(shown);
}

}  // namespace halvoren
