#include "app/features/chat/presentation/chat_user_facepile.h"

#include "app/core/auth/media_urls.h"
#include "app/core/ui/avatar/leader_facepile.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {

QSizeF chatFacepileSize(int count, double faceSize) {
  if (count <= 0) return QSizeF(0, 0);
  const double edge = faceSize + 2 * ChatUserFacepile::kRing;
  return QSizeF((count - 1) * faceSize * 2 / 3 + edge, edge);
}

ChatUserFacepile::ChatUserFacepile(const QList<ChatUserPreview>& users, const QColor& ringColor,
                                   double faceSize, int maxFaces, QWidget* parent)
    : QWidget(parent),
      users_(users.mid(0, std::max(0, maxFaces))),
      ringColor_(ringColor),
      faceSize_(faceSize),
      maxFaces_(maxFaces),
      pictures_(defaultAvatarThumbSize, [this] { update(); }) {
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSizeF ChatUserFacepile::sizeOf(const QList<ChatUserPreview>& users, double faceSize, int maxFaces) {
  return chatFacepileSize(int(std::min<qsizetype>(users.size(), std::max(0, maxFaces))), faceSize);
}

void ChatUserFacepile::paint(QPainter& p, QPointF topLeft, const QList<ChatUserPreview>& users,
                             const RowPictures& pictures, const QColor& ringColor, const QWidget* view,
                             double faceSize, int maxFaces) {
  QList<FacepileMember> faces;
  for (const ChatUserPreview& user : users.mid(0, std::max(0, maxFaces)))
    faces.append(
        {user.id, chatPersonDisplayName(user.firstName, user.lastName, user.username), user.avatarUrl});
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  LeaderFacepile::paintFaces(p, topLeft, faces, pictures, ringColor, view, faceSize, faceSize * 2 / 3,
                             /*firstOnTop=*/true);
  p.restore();
}

QSize ChatUserFacepile::sizeHint() const {
  const QSizeF size = sizeOf(users_, faceSize_, maxFaces_);
  return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void ChatUserFacepile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QPointF(0, 0), users_, pictures_, ringColor_, this, faceSize_, maxFaces_);
}

}  // namespace halvoren
