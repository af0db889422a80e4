#include "app/features/chat/presentation/screen/chat_header_avatar_view.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_avatar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

constexpr int kHeaderAvatarSize = 40;
constexpr double kHeaderBadgeGlyph = 20;
constexpr double kNoticeAvatarRadius = 20;

// The round accent badge with a glyph.
class ChatHeaderBadge : public QWidget {
 public:
  ChatHeaderBadge(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(kHeaderAvatarSize, kHeaderAvatarSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors(this);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(rect()));
    paintIcon(p, QRectF(rect()), glyph_, kHeaderBadgeGlyph, c.onAccent, IconStyle::fill);
  }

 private:
  char32_t glyph_;
};

}  // namespace

QWidget* chatHeaderAvatarView(const ChatHeaderAvatar& avatar, const std::optional<NoticeWorkspace>& workspace,
                              QWidget* parent) {
  QWidget* widget = nullptr;
  switch (avatar.kind) {
    case ChatHeaderAvatarKind::none:
      return nullptr;
    case ChatHeaderAvatarKind::savedBadge:
      widget = new ChatHeaderBadge(ChatRowGlyphs::bookmarkSimple, parent);
      break;
    case ChatHeaderAvatarKind::serviceBadge:
      widget = new ChatHeaderBadge(ChatRowGlyphs::headset, parent);
      break;
    case ChatHeaderAvatarKind::newsBadge:
      widget = new ChatHeaderBadge(ChatRowGlyphs::sparkle, parent);
      break;
    case ChatHeaderAvatarKind::noticeWorkspace: {
      auto* notice = new WorkspaceNoticeAvatar(kHeaderAvatarSize, kNoticeAvatarRadius, parent);
      notice->setWorkspace(workspace);
      widget = notice;
      break;
    }
    case ChatHeaderAvatarKind::initials:
    case ChatHeaderAvatarKind::peerContact:
    case ChatHeaderAvatarKind::peerParticipant: {
      auto* person = new HalvorenAvatar(avatar.name, avatar.seed, kHeaderAvatarSize, parent);
      person->setAvatarUrl(avatar.url);
      person->setOnline(avatar.online);
      widget = person;
      break;
    }
  }
  widget->setObjectName(QStringLiteral("chat-app-bar-avatar"));
  return widget;
}

}  // namespace halvoren
