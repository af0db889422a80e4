#include "app/features/contacts/presentation/profile_qr_geometry.h"

#include <algorithm>

namespace halvoren {

ProfileQrGeometry profileQrGeometry(double side, int modules) {
  ProfileQrGeometry g;
  const double inner = std::max(0.0, side - 2 * kProfileQrPadding);
  g.code = QRectF(kProfileQrPadding, kProfileQrPadding, inner, inner);
  g.moduleSide = modules > 0 ? inner / modules : 0;
  const double avatar = kProfileQrAvatarShare * side;
  const QPointF centre(side / 2, side / 2);
  g.avatar = QRectF(centre.x() - avatar / 2, centre.y() - avatar / 2, avatar, avatar);
  g.avatarDisc = g.avatar.adjusted(-kProfileQrAvatarRing, -kProfileQrAvatarRing, kProfileQrAvatarRing,
                                   kProfileQrAvatarRing);
  return g;
}

}  // namespace halvoren
