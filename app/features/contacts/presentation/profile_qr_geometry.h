// Where the profile card draws its QR code (app/core/ui/qr): the code inside its padding and the avatar's
// white disc over the middle, which the code's level H survives.
//
//   const ProfileQrGeometry g = profileQrGeometry(280, code->width);   // g.moduleSide, g.avatarDisc
//
// Pure; any thread.
#pragma once

#include <QtCore/QRectF>

namespace halvoren {

struct ProfileQrGeometry {
  QRectF code;  // where the modules go, inside the square's padding
  double moduleSide = 0;
  QRectF avatar;      // the avatar itself
  QRectF avatarDisc;  // the white disc under it
};

inline constexpr double kProfileQrPadding = 10;
inline constexpr double kProfileQrAvatarShare = 0.2;
inline constexpr double kProfileQrAvatarRing = 4;

// For a square of `side` logical pixels holding a code `modules` wide.
ProfileQrGeometry profileQrGeometry(double side, int modules);

}  // namespace halvoren
