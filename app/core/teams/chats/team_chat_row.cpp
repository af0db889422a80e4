#include "app/core/teams/chats/team_chat_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kDimmedOpacity = 0.45;
constexpr int kLockSize = 16;

// The lock of a viewer outside the chat.
class OutsiderLock : public QWidget {
 public:
  explicit OutsiderLock(QWidget* parent) : QWidget(parent) { setFixedSize(kLockSize, kLockSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), Icons::lock, kLockSize, kitColors(this).labelTertiary);
  }
};

KitLabel::ColorOf secondaryInk() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

}  // namespace

QString teamChatPreviewLine(const QString& preview, bool isSystem, bool isMine, const QString& you,
                            const std::optional<QString>& sender) {
  // A system line is the client's own text, with the names in it already set apart.
  if (isSystem) return preview;
  return namedLine(isMine ? you : sender.value_or(QString()), preview);
}

TeamChatRow::TeamChatRow(TeamChatRowData data, TeamChatRowLook look,
                         const std::function<TeamChatRowTexts(const QWidget* row)>& textsOf, QWidget* parent)
    : TapTarget(parent), state_(data.state), dividerAbove_(look.dividerAbove) {
  const QString& key = look.keyPrefix;
  setObjectName(key + u'-' + QString::number(data.linkId));
  const TeamChatRowTexts texts = textsOf(this);
  subtitle_ = texts.subtitle;
  const bool dimmed = state_ != TeamChatRowState::ready;

  auto* layout = new QHBoxLayout(this);
  // The top pixel is the divider's (or its gap).
  layout->setContentsMargins(kLeadingInset, 1 + 3, 16, 3);
  layout->setSpacing(kGap);
  auto* avatar = new HalvorenAvatar(data.title, data.avatarSeed, kAvatarSize, this);
  if (look.avatarRadius) avatar->setRadius(*look.avatarRadius);
  avatar->setAvatarUrl(data.avatarUrl);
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
  const bool dimTitle = dimmed && look.dimTitle;
  const bool dimSecond = dimmed && !look.dimTitle;
  auto* title =
      new KitLabel(data.title, TextStyles::headline,
                   dimTitle ? secondaryInk()
                            : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelPrimary; }),
                   content);
  title->setObjectName(key + u"-title"_s);
  if (look.singleLines) title->setMaxLines(1);
  first->addWidget(title, 1);
  if (data.isDefault) {
    auto* chip = new HalvorenStatusChip(texts.mainChip, StatusChipTone::neutral, content);
    chip->setObjectName(key + u"-main"_s);
    mainChip_ = texts.mainChip;
    first->addWidget(chip, 0, Qt::AlignVCenter);
  }
  lines->addLayout(first);
  auto* second =
      new KitLabel(subtitle_, TextStyles::callout,
                   dimSecond ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelTertiary; })
                             : secondaryInk(),
                   content);
  second->setObjectName(key + u"-subtitle"_s);
  if (look.singleLines) second->setMaxLines(1);
  lines->addWidget(second);
  layout->addWidget(content, 1, Qt::AlignVCenter);

  if (state_ == TeamChatRowState::notParticipant) {
    auto* mark = new OutsiderLock(this);
    mark->setObjectName(key + u"-not-participant"_s);
    layout->addWidget(mark, 0, Qt::AlignVCenter);
  } else if (data.unreadCount > 0 && state_ == TeamChatRowState::ready) {
    auto* badge = new CountBadge(data.unreadCount, this);
    badge->setObjectName(key + u"-unread"_s);
    unread_ = badge;
    layout->addWidget(badge, 0, Qt::AlignVCenter);
  }
}

QString TeamChatRow::accessibleText() const {
  QStringList parts = shownLabelTexts(this);
  if (!mainChip_.isEmpty()) parts.insert(std::min<qsizetype>(1, parts.size()), mainChip_);
  if (unread_ && !unread_->accessibleName().trimmed().isEmpty()) parts.append(unread_->accessibleName());
  return parts.join(u", "_s);
}

QSize TeamChatRow::sizeHint() const {
  QSize hint = TapTarget::sizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

QSize TeamChatRow::minimumSizeHint() const {
  QSize hint = TapTarget::minimumSizeHint();
  return QSize(hint.width(), std::max(hint.height(), kMinHeight));
}

void TeamChatRow::paintEvent(QPaintEvent*) {
  if (!dividerAbove_ && !hasOnTap()) return;
  QPainter p(this);
  if (dividerAbove_) {
    const int indent = kLeadingInset + int(kAvatarSize) + kGap;
    p.fillRect(QRect(indent, 0, width() - indent, 1), kitColors(this).separator);
  }
  if (hasOnTap()) paintInk(p, roundedRect(QRectF(rect()), 0));
}

}  // namespace halvoren
