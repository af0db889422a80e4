#include "app/features/giving/presentation/donation_qr_image.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kDonationQrImageMargin = kDonationQrImageSide * 0.08;  // 81.92

}  // namespace

void paintDonationQrCode(QPainter& painter, const QrCodeMatrix& code, const QRectF& square) {
  painter.fillRect(square, Qt::white);
  if (code.width <= 0) return;
  const double module = square.width() / code.width;
  for (int y = 0; y < code.width; ++y) {
    for (int x = 0; x < code.width; ++x) {
      if (!code.at(x, y)) continue;
      // Edges rounded outwards so that neighbouring modules leave no hairline between them.
      const QPointF from(std::floor(square.left() + x * module), std::floor(square.top() + y * module));
      const QPointF to(std::ceil(square.left() + (x + 1) * module),
                       std::ceil(square.top() + (y + 1) * module));
      painter.fillRect(QRectF(from, to), Qt::black);
    }
  }
}

std::optional<QByteArray> renderDonationQrPng(const QString& payload) {
  const std::optional<QrCodeMatrix> code = encodeQrCodeM(payload);
  if (!code) return std::nullopt;
  QImage image(kDonationQrImageSide, kDonationQrImageSide, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    const double side = kDonationQrImageSide - 2 * kDonationQrImageMargin;  // 860.16
    paintDonationQrCode(painter, *code, QRectF(kDonationQrImageMargin, kDonationQrImageMargin, side, side));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

}  // namespace halvoren
