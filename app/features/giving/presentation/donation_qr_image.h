// Drawing the payment QR code: paintDonationQrCode draws a code's modules in black on white into a square;
// renderDonationQrPng makes the image the donation sheet saves: 1024 × 1024, white, the code (level M)
// 860.16 wide at 81.92 from every edge (8 % of the side).
//
//   std::optional<QByteArray> png = renderDonationQrPng(payload);     // none when anything fails
//   paintDonationQrCode(painter, *encodeQrCodeM(payload), QRectF(10, 10, 200, 200));
//
// Pure drawing; the UI thread (fonts and the QR library are not needed off it, but the callers are there).
#pragma once

#include "app/core/ui/qr/qr_code_matrix.h"

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

class QPainter;

namespace halvoren {

inline constexpr int kDonationQrImageSide = 1024;

// Fills `square` with white and draws the dark modules in black, neighbours without gaps between them.
void paintDonationQrCode(QPainter& painter, const QrCodeMatrix& code, const QRectF& square);

std::optional<QByteArray> renderDonationQrPng(const QString& payload);

}  // namespace halvoren
