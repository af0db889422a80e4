#include "app/features/chat/presentation/list_rows/chat_user_facepile.h"

#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/leader_facepile.h"
#include "app/features/chat/domain/chat_message_people.h"

#include <cmath>

namespace halvoren {

namespace {
constexpr int kFacepileThumbSize = 96;
}

QSizeF chatFacepileSize(int count, double faceSize) {
  if (count <= 0) return QSizeF(0, 0);
  const double edge = faceSize + 2 * ChatUserFacepile::kRing;
  return QSizeF((count - 1) * faceSize * 2 / 3 + edge, edge);
}

ChatUserFacepile::ChatUserFacepile(const QList<ChatUserPreview>& users, const QColor& ringColor,
                                   double faceSize, int maxFaces, QWidget* parent)
    : QWidget(parent) {
  const QList<ChatUserPreview> shown = users.mid(0, std::max(0, maxFaces));
  size_ = chatFacepileSize(int(shown.size()), faceSize);
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Created from the last to the first, so that each face lies above the one after it.
  for (qsizetype i = shown.size() - 1; i >= 0; --i) {
    const ChatUserPreview& user = shown[i];
    const QString name = chatPersonDisplayName(user.firstName, user.lastName, user.username);
    auto* face = new HalvorenAvatar(name, user.id, faceSize, this);
    face->setInitials(LeaderFacepile::initialsOf(name));
    face->setAvatarUrl(user.avatarUrl);
    face->setThumbSize(kFacepileThumbSize);
    face->setOpensViewer(false);
    face->setRing(ringColor, kRing);
    face->move(int(std::round(i * faceSize * 2 / 3)), 0);
    faces_.prepend(face);
  }
}

QSize ChatUserFacepile::sizeHint() const {
  return QSize(int(std::ceil(size_.width())), int(std::ceil(size_.height())));
}

}  // namespace halvoren
