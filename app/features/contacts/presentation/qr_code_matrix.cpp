#include "app/features/contacts/presentation/qr_code_matrix.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace halvoren {

std::optional<QrCodeMatrix> encodeQrCodeH(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // Version 0 asks for the smallest version that holds the bytes.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QR_ECLEVEL_H),
      &QRcode_free);
  if (!code) return std::nullopt;
  QrCodeMatrix matrix;
  matrix.version = code->version;
  matrix.width = code->width;
  matrix.dark.reserve(code->width * code->width);
  for (int i = 0; i < code->width * code->width; ++i) matrix.dark.append((code->data[i] & 1) != 0);
  return matrix;
}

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
