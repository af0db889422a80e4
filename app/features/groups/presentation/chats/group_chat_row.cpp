#include "app/features/groups/presentation/chats/group_chat_row.h"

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
#include "app/l10n/groups_chats_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kDimmedOpacity = 0.45;
constexpr int kLockSize = 16;

// The lock of a viewer outside the chat.
class NotParticipantMark : public QWidget {
 public:
  explicit NotParticipantMark(QWidget* parent) : QWidget(parent) { setFixedSize(kLockSize, kLockSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), Icons::lock, kLockSize, kitColors(this).labelTertiary);
  }
};

}  // namespace

GroupChatRowState groupChatRowState(const GroupChatLink& link) {
  if (!link.chatId) return GroupChatRowState::creating;
  if (link.viewerIsParticipant == false) return GroupChatRowState::notParticipant;
  return GroupChatRowState::ready;
}

QString groupChatRowSubtitle(const GroupsChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                             const GroupChatLink& link, const std::optional<ChatListItem>& chat) {
  switch (groupChatRowState(link)) {
    case GroupChatRowState::creating:
      return texts.groupChatsRowCreating();
    case GroupChatRowState::notParticipant:
      return texts.groupChatsRowNotParticipant();
    case GroupChatRowState::ready:
      break;
  }
  const std::optional<ChatListPreview> preview =
      chat ? buildChatListPreview(messageTexts, *chat) : std::optional<ChatListPreview>();
  if (!preview) return texts.groupChatsRowNoMessages();
  if (preview->isSystem) return preview->text;
  if (chat->lastMessageIsMine) return texts.groupChatsRowYou() + u": "_s + preview->text;
  if (const std::optional<QString> sender = senderPrefixFor(*chat, link.title)) {
    return *sender + u": "_s + preview->text;
  }
  return preview->text;
}

GroupChatRow::GroupChatRow(const GroupChatLink& link, const std::optional<ChatListItem>& chat,
                           QWidget* parent)
    : TapTarget(parent), state_(groupChatRowState(link)) {
  setObjectName(u"group-chat-row-"_s + QString::number(link.id));
  subtitle_ = groupChatRowSubtitle(GroupsChatsStrings::of(this), ChatMessagesStrings::of(this), link, chat);
  const bool dimmed = state_ != GroupChatRowState::ready;

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 4, 16, 3);
  layout->setSpacing(12);
  auto* avatar = new HalvorenAvatar(link.title, link.chatId.value_or(link.id), kAvatarSize, this);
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
  auto* title = new KitLabel(
      link.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, content);
  title->setObjectName(u"group-chat-row-title"_s);
  first->addWidget(title, 1);
  if (link.isDefault) {
    auto* chip = new HalvorenStatusChip(GroupsChatsStrings::of(this).groupChatsMainChip(),
                                        StatusChipTone::neutral, content);
    chip->setObjectName(u"group-chat-row-main"_s);
    first->addWidget(chip, 0, Qt::AlignVCenter);
  }
  lines->addLayout(first);
  auto* second =
      new KitLabel(subtitle_, TextStyles::callout,
                   dimmed ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelTertiary; })
                          : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; }),
                   content);
  second->setObjectName(u"group-chat-row-subtitle"_s);
  lines->addWidget(second);
  layout->addWidget(content, 1, Qt::AlignVCenter);

  if (state_ == GroupChatRowState::notParticipant) {
    auto* mark = new NotParticipantMark(this);
    mark->setObjectName(u"group-chat-row-not-participant"_s);
    layout->addWidget(mark, 0, Qt::AlignVCenter);
  } else if (chat && chat->unreadCount > 0) {
    auto* badge = new CountBadge(chat->unreadCount, this);
    badge->setObjectName(u"group-chat-row-unread"_s);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
  }
}

QSize GroupChatRow::sizeHint() const {
  QSize hint = TapTarget::sizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

QSize GroupChatRow::minimumSizeHint() const {
  QSize hint = TapTarget::minimumSizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

void GroupChatRow::paintEvent(QPaintEvent*) {
  if (!hasOnTap()) return;
  QPainter p(this);
  paintInk(p, roundedRect(QRectF(rect()), 0));
}

}  // namespace halvoren
