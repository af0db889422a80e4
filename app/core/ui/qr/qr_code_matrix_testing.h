// Reads back the error correction level a QR matrix was made with, from the symbol's own format bits, so that
// a test can tell a level H code from another without decoding it.
//
//   EXPECT_EQ(qrFormatLevel(*matrix), kQrLevelH);
//
// Pure; any thread.
#pragma once

#include "app/core/ui/qr/qr_code_matrix.h"

namespace halvoren {

// The two level bits as the format information carries them: 0 M, 1 L, 2 H, 3 Q.
inline constexpr int kQrLevelH = 2;

// The level in the first copy of the format bits, around the top-left finder pattern.
inline int qrFormatLevel(const QrCodeMatrix& m) {
  int bits = 0;
  for (int i = 0; i <= 5; ++i) bits |= int(m.at(8, i)) << i;
  bits |= int(m.at(8, 7)) << 6;
  bits |= int(m.at(8, 8)) << 7;
  bits |= int(m.at(7, 8)) << 8;
  for (int i = 9; i < 15; ++i) bits |= int(m.at(14 - i, 8)) << i;
  return ((bits ^ 0x5412) >> 13) & 0x3;
}

// The same bits in the second copy, split between the other two finder patterns.
inline int qrSecondFormatLevel(const QrCodeMatrix& m) {
  const int n = m.width;
  int bits = 0;
  for (int i = 0; i < 8; ++i) bits |= int(m.at(n - 1 - i, 8)) << i;
  for (int i = 8; i < 15; ++i) bits |= int(m.at(8, n - 15 + i)) << i;
  return ((bits ^ 0x5412) >> 13) & 0x3;
}

}  // namespace halvoren
