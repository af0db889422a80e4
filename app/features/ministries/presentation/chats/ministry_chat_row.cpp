#include "app/features/ministries/presentation/chats/ministry_chat_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/domain/chat_list_item_preview.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/ministries_chats_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kDimmedOpacity = 0.45;
constexpr int kLockSize = 16;
constexpr int kLeadingInset = 12;
constexpr int kGap = 12;

class OutsiderMark : public QWidget {
 public:
  explicit OutsiderMark(QWidget* parent) : QWidget(parent) { setFixedSize(kLockSize, kLockSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), Icons::lock, kLockSize, kitColors(this).labelTertiary);
  }
};

}  // namespace

MinistryChatRowState ministryChatRowState(const MinistryChatLink& link) {
  if (!link.chatId) return MinistryChatRowState::creating;
  if (link.viewerIsParticipant == false) return MinistryChatRowState::notParticipant;
  return MinistryChatRowState::ready;
}

QString ministryChatRowSubtitle(const MinistriesChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                                const MinistryChatLink& link, const std::optional<ChatListItem>& chat) {
  switch (ministryChatRowState(link)) {
    case MinistryChatRowState::creating:
      return texts.ministryChatsRowCreating();
    case MinistryChatRowState::notParticipant:
      return texts.ministryChatsRowNotParticipant();
    case MinistryChatRowState::ready:
      break;
  }
  const std::optional<ChatListPreview> preview =
      chat ? buildChatListPreview(messageTexts, *chat) : std::optional<ChatListPreview>();
  if (!preview) return texts.ministryChatsRowNoMessages();
  if (preview->isSystem) return preview->text;
  if (chat->lastMessageIsMine) return texts.ministryChatsRowYou() + u": "_s + preview->text;
  if (const std::optional<QString> sender = senderPrefixFor(*chat, link.title)) {
    return *sender + u": "_s + preview->text;
  }
  return preview->text;
}

MinistryChatRow::MinistryChatRow(const MinistryChatLink& link, const std::optional<ChatListItem>& chat,
                                 bool showDivider, QWidget* parent)
    : TapTarget(parent), state_(ministryChatRowState(link)), showDivider_(showDivider) {
  setObjectName(u"ministry-chat-row-"_s + QString::number(link.id));
  subtitle_ =
      ministryChatRowSubtitle(MinistriesChatsStrings::of(this), ChatMessagesStrings::of(this), link, chat);
  const bool dimmed = state_ != MinistryChatRowState::ready;

  auto* layout = new QHBoxLayout(this);
  // The top pixel is the divider's (or its gap).
  layout->setContentsMargins(kLeadingInset, 1 + 3, 16, 3);
  layout->setSpacing(kGap);
  auto* avatar = new HalvorenAvatar(link.title, link.chatId.value_or(link.id), kAvatarSize, this);
  avatar->setRadius(kAvatarRadius);
  avatar->setAvatarUrl(chat ? chat->avatarUrl() : std::nullopt);
  if (dimmed) {
    auto* effect = new QGraphicsOpacityEffect(avatar);
    effect->setOpacity(kDimmedOpacity);
    avatar->setGraphicsEffect(effect);
  }
  layout->addWidget(avatar, 0, Qt::AlignVCenter);

  auto* content = new QWidget(this);
  auto* lines = new QVBoxLayout(content);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  auto* first = new QHBoxLayout();
  first->setSpacing(6);
  auto* title =
      new KitLabel(link.title, TextStyles::headline,
                   dimmed ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; })
                          : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelPrimary; }),
                   content);
  title->setObjectName(u"ministry-chat-row-title"_s);
  title->setMaxLines(1);
  first->addWidget(title, 1);
  if (link.isDefault) {
    auto* chip = new HalvorenStatusChip(MinistriesChatsStrings::of(this).ministryChatsMainChip(),
                                        StatusChipTone::neutral, content);
    chip->setObjectName(u"ministry-chat-row-main"_s);
    first->addWidget(chip, 0, Qt::AlignVCenter);
  }
  lines->addLayout(first);
  auto* second = new KitLabel(
      subtitle_, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, content);
  second->setObjectName(u"ministry-chat-row-subtitle"_s);
  second->setMaxLines(1);
  lines->addWidget(second);
  layout->addWidget(content, 1, Qt::AlignVCenter);

  if (state_ == MinistryChatRowState::notParticipant) {
    auto* mark = new OutsiderMark(this);
    mark->setObjectName(u"ministry-chat-row-not-participant"_s);
    layout->addWidget(mark, 0, Qt::AlignVCenter);
  } else if (chat && chat->unreadCount > 0 && state_ == MinistryChatRowState::ready) {
    auto* badge = new CountBadge(chat->unreadCount, this);
    badge->setObjectName(u"ministry-chat-row-unread"_s);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
  }
}

QSize MinistryChatRow::sizeHint() const {
  QSize hint = TapTarget::sizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

QSize MinistryChatRow::minimumSizeHint() const {
  QSize hint = TapTarget::minimumSizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

void MinistryChatRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (showDivider_) {
    const int indent = kLeadingInset + int(kAvatarSize) + kGap;
    p.fillRect(QRect(indent, 0, width() - indent, 1), kitColors(this).separator);
  }
  if (hasOnTap()) paintInk(p, roundedRect(QRectF(rect()), 0));
}

}  // namespace halvoren
