// The QR code of a profile card: the matrix of a text at error correction level H in the smallest version
// that holds it (level H survives the avatar laid over the centre), and where the card draws it — the code
// inside its padding and the avatar's white disc over the middle.
//
//   std::optional<QrCodeMatrix> code = encodeQrCodeH(buildUserShareUrl(u"anna"_s));
//   const ProfileQrGeometry g = profileQrGeometry(280, code->width);   // g.moduleSide, g.avatarDisc
//
// Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct QrCodeMatrix {
  int version = 0;
  int width = 0;     // modules per side
  QList<bool> dark;  // row by row
  bool at(int x, int y) const { return dark[y * width + x]; }
};

// None when the text does not fit any version.
std::optional<QrCodeMatrix> encodeQrCodeH(const QString& text);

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
