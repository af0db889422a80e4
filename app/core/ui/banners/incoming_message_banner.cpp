#include "app/core/ui/banners/incoming_message_banner.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/utils/initials.h"
#include "app/l10n/received_text.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kRadius = 16;
constexpr double kPad = 12;
constexpr double kAvatar = kIncomingMessageAvatarSize;
constexpr double kGap = 12;
constexpr double kLineGap = 2;
}  // namespace

IncomingMessageBanner::IncomingMessageBanner(IncomingMessage message, QWidget* parent)
    : TapTarget(parent), message_(std::move(message)) {
  setObjectName(QStringLiteral("incoming-message-banner"));
  setAccessibleName(spokenText(message_));
  buildAvatar();
}

QString IncomingMessageBanner::spokenText(const IncomingMessage& message) {
  const QString title = message.title.trimmed();
  const QString body = message.body.trimmed();
  if (title.isEmpty()) return body;
  // A personal chat's banner is titled by the member who writes, and its body begins with their name, set
  // as a run of its own (namedLine): that name is not said twice.
  if (body.isEmpty()) return title;
  if (body.startsWith(title + QLatin1Char(':')) || body.startsWith(receivedRun(title) + QLatin1Char(':')))
    return body;
  return title + QStringLiteral(", ") + body;
}

void IncomingMessageBanner::buildAvatar() {
  delete avatar_;
  avatar_ = nullptr;
  if (!message_.avatar) return;
  avatar_ = message_.avatar(this, message_.title, message_.avatarSeed, message_.avatarUrl);
  if (!avatar_) return;
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  avatar_->setGeometry(QRectF(kPad, (height() - kAvatar) / 2, kAvatar, kAvatar).toRect());
  avatar_->show();
}

void IncomingMessageBanner::setMessage(IncomingMessage message) {
  const bool sameAvatar = message.title == message_.title && message.avatarSeed == message_.avatarSeed &&
                          message.avatarUrl == message_.avatarUrl;
  message_ = std::move(message);
  // The banner stays on screen for the next message of its chat, so it is not shown anew: the message is said
  // on its own, once (the banner's own name changing away from the keyboard is not spoken).
  const QString spoken = spokenText(message_);
  setAccessibleName(spoken);
  if (isVisible()) announceAccessibly(this, spoken);
  if (!sameAvatar || !avatar_) buildAvatar();
  updateGeometry();
  update();
}

int IncomingMessageBanner::heightForWidth(int width) const {
  const double w = width - 2 * kPad - kAvatar - kGap;
  // The title is a chat's name or, in a personal chat, its sender's: someone else's words, on a line of
  // their own, that neither turn nor break it.
  const double text = title_.height(receivedRun(message_.title), kitFont(this, TextStyles::calloutSemibold),
                                    w, {.maxLines = 1, .wrap = false}) +
                      kLineGap +
                      body_.height(message_.body, kitFont(this, TextStyles::footnote), w, {.maxLines = 2});
  return static_cast<int>(std::ceil(std::max(kAvatar, text) + 2 * kPad));
}

void IncomingMessageBanner::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  if (avatar_) avatar_->setGeometry(QRectF(kPad, (height() - kAvatar) / 2, kAvatar, kAvatar).toRect());
}

void IncomingMessageBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius);
  p.fillPath(shape, c.surfaceAlt);
  paintInk(p, shape);
  p.setPen(QPen(c.border, 1));
  p.drawPath(shape);
  const QRectF avatarBox(kPad, (height() - kAvatar) / 2, kAvatar, kAvatar);
  if (!avatar_) {
    p.setPen(Qt::NoPen);
    p.setBrush(kitColors(this).seededHue(message_.avatarSeed));
    p.drawEllipse(avatarBox);
    drawText(p, avatarBox, halvorenFirstCharacter(message_.title), kitFont(this, TextStyles::headline),
             c.onAccent, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  const double x = avatarBox.right() + kGap;
  const double w = width() - x - kPad;
  const QFont titleFont = kitFont(this, TextStyles::calloutSemibold);
  const QFont bodyFont = kitFont(this, TextStyles::footnote);
  const QString title = receivedRun(message_.title);
  const double titleH = title_.height(title, titleFont, w, {.maxLines = 1, .wrap = false});
  const double bodyH = body_.height(message_.body, bodyFont, w, {.maxLines = 2});
  double y = (height() - titleH - kLineGap - bodyH) / 2;
  title_.draw(p, QRectF(x, y, w, titleH), title, titleFont, c.textPrimary, {.maxLines = 1, .wrap = false});
  body_.draw(p, QRectF(x, y + titleH + kLineGap, w, bodyH), message_.body, bodyFont, c.textSecondary,
             {.maxLines = 2});
}

namespace {

void presentIncomingMessageBanner(AppOverlay* overlay, IncomingMessage message, std::function<void()> onTap) {
  auto* entry = qobject_cast<ToastEntry*>(overlay->toast());
  auto* shown =
      entry && !entry->isRemoved() ? qobject_cast<IncomingMessageBanner*>(entry->content()) : nullptr;
  if (shown && message.chatId && shown->message().chatId == message.chatId) {
    shown->setMessage(std::move(message));
    shown->setOnTap([entry = QPointer<ToastEntry>(entry), onTap = std::move(onTap)] {
      if (entry) entry->dismiss();
      if (onTap) onTap();
    });
    entry->restartDisplay();
    return;
  }
  showAppTopBannerVia(overlay,
                      [message = std::move(message), onTap = std::move(onTap)](
                          QWidget* parent, std::function<void()> dismiss) -> QWidget* {
                        auto* banner = new IncomingMessageBanner(message, parent);
                        banner->setOnTap([dismiss, onTap] {
                          dismiss();
                          if (onTap) onTap();
                        });
                        return banner;
                      });
}

}  // namespace

void showIncomingMessageBannerVia(AppOverlay* overlay, IncomingMessage message, std::function<void()> onTap) {
  if (!overlay) return;
  auto* entry = qobject_cast<ToastEntry*>(overlay->toast());
  auto* shown =
      entry && !entry->isRemoved() ? qobject_cast<IncomingMessageBanner*>(entry->content()) : nullptr;
  // The banner under the pointer is the one the member is about to click: another chat's waits for it.
  if (shown && entry->isUnderPointer() && shown->message().chatId != message.chatId) {
    entry->holdNext([overlay = QPointer<AppOverlay>(overlay), message = std::move(message),
                     onTap = std::move(onTap)]() mutable {
      if (overlay) presentIncomingMessageBanner(overlay, std::move(message), std::move(onTap));
    });
    return;
  }
  presentIncomingMessageBanner(overlay, std::move(message), std::move(onTap));
}

}  // namespace halvoren
