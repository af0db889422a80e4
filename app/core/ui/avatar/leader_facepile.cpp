#include "app/core/ui/avatar/leader_facepile.h"

#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/utils/graphemes.h"

#include <cmath>

namespace halvoren {

namespace {
constexpr int kThumbSize = 96;
}

LeaderFacepile::LeaderFacepile(const QList<FacepileMember>& members, std::optional<QColor> ringColor,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("leader-facepile"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (int i = 0; i < members.size(); ++i) {
    const FacepileMember& member = members[i];
    auto* avatar = new HalvorenAvatar(member.name, member.userId, kAvatarSize, this);
    const QStringList characters = graphemes(member.name);
    avatar->setInitials(characters.isEmpty() ? QString() : characters.front().toUpper());
    avatar->setThumbSize(kThumbSize);
    avatar->setAvatarUrl(member.avatarUrl);
    avatar->setRing(ringColor, kRing);
    avatar->resize(avatar->sizeHint());
    // Created in order, so each avatar is stacked above the ones before it.
    avatar->move(static_cast<int>(i * kStep), 0);
    avatars_ << avatar;
  }
}

int LeaderFacepile::widthFor(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(std::ceil((count - 1) * kStep + kAvatarSize + 2 * kRing));
}

QSize LeaderFacepile::sizeHint() const {
  return QSize(widthFor(static_cast<int>(avatars_.size())),
               static_cast<int>(std::ceil(kAvatarSize + 2 * kRing)));
}

}  // namespace halvoren
