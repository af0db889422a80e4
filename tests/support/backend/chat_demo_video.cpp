#include "tests/support/backend/chat_demo_video.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace halvoren::testing {

namespace {

constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 180;
constexpr int kVideoFps = 15;
constexpr int kVideoFrames = 150;  // 10 s

QImage videoFrame(int index) {
  QImage image(kVideoWidth, kVideoHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal t = qreal(index) / (kVideoFrames - 1);
  QLinearGradient sky(0, 0, 0, kVideoHeight);
  sky.setColorAt(0, QColor::fromHsv(200 + int(40 * t), 150, 230));
  sky.setColorAt(1, QColor::fromHsv(30 + int(20 * t), 120, 250));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x3E, 0x6B, 0x48));
  painter.drawRect(QRectF(0, kVideoHeight * 0.75, kVideoWidth, kVideoHeight * 0.25));
  const qreal x = 20 + t * (kVideoWidth - 40);
  const qreal y = kVideoHeight * 0.7 - std::abs(std::sin(t * 3.14159 * 3)) * kVideoHeight * 0.45;
  painter.setBrush(QColor(0xF2, 0x8C, 0x28));
  painter.drawEllipse(QPointF(x, y), 14, 14);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawRect(QRectF(0, kVideoHeight - 6, kVideoWidth * t, 6));
  return image;
}

QByteArray videoEncoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(80);
  return writer.write(image) ? bytes : QByteArray();
}

}  // namespace

DemoVideo demoVideo() {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_rehearsal.webm"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray webm = file.readAll();
  if (webm.isEmpty()) return {};
  const QByteArray poster = videoEncoded(videoFrame(0), "PNG");
  if (poster.isEmpty()) return {};
  return DemoVideo{.webm = std::move(webm),
                   .posterPng = poster,
                   .width = kVideoWidth,
                   .height = kVideoHeight,
                   .durationMs = kVideoFrames * 1000 / kVideoFps};
}

}  // namespace halvoren::testing
