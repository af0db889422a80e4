#include "app/core/ui/qr/entry/qr_code_library_entry.h"

#include <QtCore/QtGlobal>

#include <qrencode.h>

#include <memory>

namespace {

QList<bool> encodeQrCodeAt(const QByteArray& bytes, QRecLevel level, int* version, int* width) {
  // Version 0 asks for the smallest version that holds the bytes.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        level),
      &QRcode_free);
  QList<bool> dark;
  if (!code) return dark;
  *version = code->version;
  *width = code->width;
  dark.reserve(code->width * code->width);
  for (int i = 0; i < code->width * code->width; ++i) dark.append((code->data[i] & 1) != 0);
  return dark;
}

}  // namespace

extern "C" Q_DECL_EXPORT QList<bool> halvoren_encode_qr_code_h_1(const QByteArray& bytes, int* version,
                                                                 int* width) {
  return encodeQrCodeAt(bytes, QR_ECLEVEL_H, version, width);
}

extern "C" Q_DECL_EXPORT QList<bool> halvoren_encode_qr_code_m_1(const QByteArray& bytes, int* version,
                                                                 int* width) {
  return encodeQrCodeAt(bytes, QR_ECLEVEL_M, version, width);
}
