#include "app/features/chat/presentation/list_rows/workspace_notice_avatar.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kPlateGlyphAt52 = 24;
constexpr int kNoticeThumbSize = 96;
}  // namespace

void paintNoticeAvatarPlate(QPainter& painter, const QRectF& box, double radius, const QWidget* view) {
  painter.fillPath(roundedRect(box, radius), colors(view).accent);
  paintIcon(painter, box, ChatRowGlyphs::bell, kPlateGlyphAt52 * box.width() / 52, colors(view).onAccent,
            IconStyle::fill);
}

NoticeAvatarPlate::NoticeAvatarPlate(double size, double radius, QWidget* parent)
    : QWidget(parent), size_(size), radius_(radius) {
  setObjectName(QStringLiteral("notice-avatar-plate"));
  setFixedSize(sizeHint());
}

QSize NoticeAvatarPlate::sizeHint() const { return QSizeF(size_, size_).toSize(); }

void NoticeAvatarPlate::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintNoticeAvatarPlate(p, QRectF(0, 0, size_, size_), radius_, this);
}

WorkspaceNoticeAvatar::WorkspaceNoticeAvatar(double size, double radius, QWidget* parent)
    : QWidget(parent), size_(size), radius_(radius), plate_(new NoticeAvatarPlate(size, radius, this)) {
  setFixedSize(sizeHint());
}

QSize WorkspaceNoticeAvatar::sizeHint() const { return QSizeF(size_, size_).toSize(); }

bool WorkspaceNoticeAvatar::showsLogo() const { return logo_ && logo_->isVisibleTo(this); }

void WorkspaceNoticeAvatar::setWorkspace(std::optional<NoticeWorkspace> workspace) {
  const bool hasLogo = workspace && workspace->avatarUrl && !workspace->avatarUrl->trimmed().isEmpty();
  if (hasLogo) {
    if (!logo_) logo_ = new HalvorenAvatar(workspace->name, workspace->id, size_, this);
    logo_->setName(workspace->name);
    logo_->setColorSeed(workspace->id);
    logo_->setAvatarUrl(workspace->avatarUrl);
    logo_->setThumbSize(kNoticeThumbSize);
    logo_->setRadius(radius_);
    logo_->setOpensViewer(false);
    logo_->setOnline(false);
  }
  if (logo_) logo_->setVisible(hasLogo);
  plate_->setVisible(!hasLogo);
}

}  // namespace halvoren
