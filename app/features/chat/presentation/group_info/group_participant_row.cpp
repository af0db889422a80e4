#include "app/features/chat/presentation/group_info/group_participant_row.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/chat_group_info_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kRowAvatar = 40;
constexpr double kRowPadding = 16;
constexpr double kRowNameGap = 10;
constexpr double kRowBadgeGap = 8;
constexpr double kRowBadgePadding = 8;
constexpr double kRowBadgeHeight = 22;
constexpr int kRowHeight = 56;

}  // namespace

QString chatRoleLabel(GroupRole role, const ChatGroupInfoStrings& s) {
  switch (role) {
    case GroupRole::owner:
      return s.chatRoleOwner();
    case GroupRole::admin:
      return s.chatRoleAdmin();
    case GroupRole::member:
      return s.chatRoleMember();
    case GroupRole::externalGuest:
      return s.chatRoleGuest();
  }
  return s.chatRoleMember();
}

GroupParticipantRow::GroupParticipantRow(const ChatParticipantInfo& participant, QString roleLabel,
                                         bool showBadge, std::function<void()> onTap, bool topDivider,
                                         QWidget* parent)
    : TapTarget(parent),
      name_(participant.displayName()),
      roleLabel_(std::move(roleLabel)),
      showBadge_(showBadge),
      topDivider_(topDivider) {
  avatar_ = new HalvorenAvatar(name_, participant.id, kRowAvatar, this);
  avatar_->setAvatarUrl(participant.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(showBadge_ ? name_ + QStringLiteral(", ") + roleLabel_ : name_);
  if (onTap) setOnTap(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GroupParticipantRow::sizeHint() const { return QSize(320, kRowHeight); }

void GroupParticipantRow::resizeEvent(QResizeEvent*) {
  avatar_->setGeometry(QRectF(kRowPadding, (height() - kRowAvatar) / 2, kRowAvatar, kRowAvatar).toRect());
}

QRectF GroupParticipantRow::badgeBox() const {
  if (!showBadge_) return {};
  const double w = textWidth(roleLabel_, kitFont(this, TextStyles::footnote)) + 2 * kRowBadgePadding;
  return QRectF(width() - kRowPadding - w, (height() - kRowBadgeHeight) / 2, w, kRowBadgeHeight);
}

void GroupParticipantRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintInk(p, shape);
  if (topDivider_) {
    p.fillRect(QRectF(kRowPadding + kRowAvatar + kRowNameGap, 0, width(), 0.5), k.separator);
  }
  const QRectF badge = badgeBox();
  const double nameLeft = kRowPadding + kRowAvatar + kRowNameGap;
  const double nameRight = showBadge_ ? badge.left() - kRowBadgeGap : width() - kRowPadding;
  const QFont nameFont = kitFont(this, TextStyles::body);
  drawText(p, QRectF(nameLeft, 0, std::max(0.0, nameRight - nameLeft), height()), name_, nameFont,
           k.labelPrimary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  if (showBadge_) {
    p.fillPath(pillPath(badge), k.fillTertiary);
    drawText(p, badge, roleLabel_, kitFont(this, TextStyles::footnote), k.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
}

}  // namespace halvoren
