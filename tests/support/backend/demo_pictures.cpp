#include "tests/support/backend/demo_pictures.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;

namespace {

enum class PictureKind { logo, banner, speaker, hall, face };

PictureKind pictureKind(const QString& name) {
  if (name.startsWith(u"banner"_s)) return PictureKind::banner;
  if (name.startsWith(u"speaker"_s)) return PictureKind::speaker;
  if (name.startsWith(u"hall"_s)) return PictureKind::hall;
  if (name.startsWith(u"face"_s)) return PictureKind::face;
  return PictureKind::logo;
}

QSize drawnSize(PictureKind kind) {
  switch (kind) {
    case PictureKind::banner:
      return {1600, 900};
    case PictureKind::hall:
      return {1200, 900};
    case PictureKind::logo:
    case PictureKind::speaker:
    case PictureKind::face:
      break;
  }
  return {512, 512};
}

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A colour of its own for every key, so that pictures side by side differ.
QColor pictureHue(const QString& key, int saturation, int value, int shift = 0) {
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
  const int hue =
      ((static_cast<unsigned char>(digest[0]) << 8 | static_cast<unsigned char>(digest[1])) + shift) % 360;
  return QColor::fromHsv(hue, saturation, value);
}

// Drawn in the picture's original size; `painter` is scaled to the size served.
void drawPicture(QPainter& painter, PictureKind kind, const QString& key, QSize size) {
  const qreal w = size.width(), h = size.height();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  switch (kind) {
    case PictureKind::logo: {
      painter.fillRect(QRectF(0, 0, w, h), pictureHue(key, 150, 200));
      painter.setBrush(QColor(255, 255, 255, 235));
      // One of three shapes behind the flame, also taken from the key.
      switch (QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).at(0) & 3) {
        case 0:
          painter.drawRoundedRect(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6), w * 0.08, h * 0.08);
          break;
        case 1:
          painter.drawPolygon(
              QPolygonF({QPointF(w / 2, h * 0.14), QPointF(w * 0.86, h * 0.8), QPointF(w * 0.14, h * 0.8)}));
          break;
        default:
          painter.drawEllipse(QPointF(w / 2, h / 2), w * 0.3, h * 0.3);
          break;
      }
      painter.setBrush(pictureHue(key, 180, 150, 30));
      QPainterPath flame;
      flame.moveTo(w / 2, h * 0.27);
      flame.cubicTo(w * 0.66, h * 0.45, w * 0.62, h * 0.7, w / 2, h * 0.72);
      flame.cubicTo(w * 0.38, h * 0.7, w * 0.34, h * 0.45, w / 2, h * 0.27);
      painter.drawPath(flame);
      break;
    }
    case PictureKind::banner: {
      QLinearGradient sky(0, 0, w, h);
      sky.setColorAt(0, pictureHue(key, 120, 230));
      sky.setColorAt(1, pictureHue(key, 160, 140, 40));
      painter.fillRect(QRectF(0, 0, w, h), sky);
      for (int i = 0; i < 9; ++i) {
        painter.setBrush(QColor(255, 255, 255, 30 + 8 * i));
        const qreal r = h * (0.05 + 0.02 * (i % 4));
        painter.drawEllipse(QPointF(w * (0.08 + 0.11 * i), h * (0.2 + 0.07 * ((i * 5) % 6))), r, r);
      }
      painter.setBrush(pictureHue(key, 140, 90, 90));
      QPainterPath hills;
      hills.moveTo(0, h);
      hills.lineTo(0, h * 0.72);
      hills.cubicTo(w * 0.25, h * 0.55, w * 0.45, h * 0.85, w * 0.7, h * 0.66);
      hills.cubicTo(w * 0.85, h * 0.56, w * 0.95, h * 0.62, w, h * 0.6);
      hills.lineTo(w, h);
      painter.drawPath(hills);
      break;
    }
    case PictureKind::speaker:
    case PictureKind::face: {
      painter.fillRect(QRectF(0, 0, w, h), pictureHue(key, 60, 225));
      painter.setBrush(pictureHue(key, 110, 120, 180));
      painter.drawEllipse(QPointF(w / 2, h * 1.02), w * 0.38, h * 0.34);
      painter.setBrush(QColor(0xE8, 0xC3, 0xA0));
      painter.drawEllipse(QPointF(w / 2, h * 0.42), w * 0.17, h * 0.2);
      painter.setBrush(pictureHue(key, 90, 70, 200));
      painter.drawChord(QRectF(w * 0.32, h * 0.2, w * 0.36, h * 0.3), 0, 180 * 16);
      break;
    }
    case PictureKind::hall: {
      painter.fillRect(QRectF(0, 0, w, h * 0.62), pictureHue(key, 35, 235));
      painter.fillRect(QRectF(0, h * 0.62, w, h * 0.38), pictureHue(key, 80, 150, 25));
      painter.setBrush(QColor(0xCF, 0xE6, 0xF7));
      for (int i = 0; i < 4; ++i) painter.drawRect(QRectF(w * (0.1 + 0.22 * i), h * 0.14, w * 0.12, h * 0.3));
      painter.setBrush(pictureHue(key, 130, 110, 200));
      for (int row = 0; row < 3; ++row) {
        const qreal y = h * (0.7 + 0.09 * row);
        const qreal seat = w * (0.05 + 0.01 * row);
        for (qreal x = w * 0.08; x + seat < w * 0.92; x += seat * 1.4)
          painter.drawRoundedRect(QRectF(x, y, seat, h * 0.05), 6, 6);
      }
      break;
    }
  }
}

QByteArray picturePng(const QString& key, QSize original, QSize served) {
  QImage image(served, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(qreal(served.width()) / original.width(), qreal(served.height()) / original.height());
    drawPicture(painter, pictureKind(key.section(u'/', -1)), key, original);
  }
  return pngOf(image);
}

}  // namespace

std::optional<QSize> DemoPictures::servedSize(QSize original, const QString& size) {
  if (size == u"original"_s) return original;
  if (!size.startsWith(u"thumb-"_s)) return std::nullopt;
  const QString digits = size.mid(6);
  bool isNumber = false;
  const int side = digits.toInt(&isNumber);
  // Only the plain spelling of a number names a size ("thumb-096" does not).
  if (!isNumber || side < 1 || side > kLargestThumb || QString::number(side) != digits) return std::nullopt;
  const int longer = std::max(original.width(), original.height());
  if (longer <= side) return original;
  return QSize(std::max(1, original.width() * side / longer), std::max(1, original.height() * side / longer));
}

QSize DemoPictures::originalSize(const QString& key) { return drawnSize(pictureKind(key.section(u'/', -1))); }

QByteArray DemoPictures::scaledPng(const QByteArray& bytes, const QString& size) {
  const QImage image = QImage::fromData(bytes);
  if (image.isNull()) return {};
  const std::optional<QSize> served = servedSize(image.size(), size);
  if (!served) return {};
  return pngOf(*served == image.size()
                   ? image
                   : image.scaled(*served, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QString DemoPictures::faceKeyOf(qint64 userId) { return u"avatars/%1/face.png"_s.arg(userId); }

QByteArray DemoPictures::png(const QString& key, const QString& size) {
  const QSize original = originalSize(key);
  const std::optional<QSize> served = servedSize(original, size);
  if (!served) return {};
  const QString kept = key + u'/' + size;
  auto found = drawn_.constFind(kept);
  if (found == drawn_.cend()) found = drawn_.insert(kept, picturePng(key, original, *served));
  return *found;
}

}  // namespace halvoren::testing
