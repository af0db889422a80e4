// The QR code of a link shown on screen: the matrix of a text at error correction level H in the smallest
// version that holds it. Level H is the one that survives an avatar laid over the code's centre, which every
// card of the app that shows a code does.
//
//   std::optional<QrCodeMatrix> code = encodeQrCodeH(buildUserShareUrl(u"anna"_s));
//   if (code) for (int y = 0; y < code->width; ++y) ... code->at(x, y) ...
//
// The encoder is the QR code library (library/), opened by the first code asked for. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct QrCodeMatrix {
  int version = 0;
  int width = 0;     // modules per side
  QList<bool> dark;  // row by row
  bool at(int x, int y) const { return dark[y * width + x]; }
};

// None when the text does not fit any version, or when the library cannot be opened.
std::optional<QrCodeMatrix> encodeQrCodeH(const QString& text);
// The same at level M: a code that nothing covers, as large modules as the payload allows.
std::optional<QrCodeMatrix> encodeQrCodeM(const QString& text);

}  // namespace halvoren
