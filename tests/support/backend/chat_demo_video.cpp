#include "tests/support/backend/chat_demo_video.h"

#include <QtCore/QBuffer>
#include <QtCore/QList>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace halvoren::testing {

namespace {

constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 180;
constexpr int kVideoFps = 15;
constexpr int kVideoFrames = 45;

void putU32(QByteArray& out, quint32 value) {
  const quint32 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), 4);
}

void putU16(QByteArray& out, quint16 value) {
  const quint16 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), 2);
}

// A RIFF chunk: its four-character id, its length and its data, padded to an even length.
QByteArray videoChunk(const char* id, const QByteArray& data) {
  QByteArray out(id, 4);
  putU32(out, quint32(data.size()));
  out += data;
  if (data.size() % 2 != 0) out.append('\0');
  return out;
}

QByteArray videoList(const char* type, const QByteArray& data) {
  return videoChunk("LIST", QByteArray(type, 4) + data);
}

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
  DemoVideo video{
      .width = kVideoWidth, .height = kVideoHeight, .durationMs = kVideoFrames * 1000 / kVideoFps};
  QList<QByteArray> frames;
  qsizetype largest = 0;
  for (int i = 0; i < kVideoFrames; ++i) {
    frames.append(videoEncoded(videoFrame(i), "JPEG"));
    if (frames.last().isEmpty()) return {};
    largest = std::max(largest, frames.last().size());
  }
  video.posterPng = videoEncoded(videoFrame(0), "PNG");

  QByteArray movi;
  QByteArray index;
  for (const QByteArray& frame : frames) {
    // Offsets count from the "movi" of the list that holds the frames.
    const quint32 offset = quint32(4 + movi.size());
    movi += videoChunk("00dc", frame);
    index += QByteArray("00dc", 4);
    putU32(index, 0x10);  // a key frame: every Motion-JPEG frame stands alone
    putU32(index, offset);
    putU32(index, quint32(frame.size()));
  }

  QByteArray mainHeader;
  putU32(mainHeader, 1000000 / kVideoFps);           // microseconds a frame
  putU32(mainHeader, quint32(largest * kVideoFps));  // bytes a second at most
  putU32(mainHeader, 0);                             // padding granularity
  putU32(mainHeader, 0x10);                          // has an index
  putU32(mainHeader, kVideoFrames);
  putU32(mainHeader, 0);                     // initial frames
  putU32(mainHeader, 1);                     // streams
  putU32(mainHeader, quint32(largest + 8));  // suggested buffer
  putU32(mainHeader, kVideoWidth);
  putU32(mainHeader, kVideoHeight);
  for (int i = 0; i < 4; ++i) putU32(mainHeader, 0);

  QByteArray streamHeader("vidsMJPG", 8);
  putU32(streamHeader, 0);  // flags
  putU16(streamHeader, 0);  // priority
  putU16(streamHeader, 0);  // language
  putU32(streamHeader, 0);  // initial frames
  putU32(streamHeader, 1);  // scale
  putU32(streamHeader, kVideoFps);
  putU32(streamHeader, 0);  // start
  putU32(streamHeader, kVideoFrames);
  putU32(streamHeader, quint32(largest + 8));
  putU32(streamHeader, 0xFFFFFFFF);  // quality: the default
  putU32(streamHeader, 0);           // sample size: frames vary
  putU16(streamHeader, 0);
  putU16(streamHeader, 0);
  putU16(streamHeader, kVideoWidth);
  putU16(streamHeader, kVideoHeight);

  QByteArray format;
  putU32(format, 40);
  putU32(format, kVideoWidth);
  putU32(format, kVideoHeight);
  putU16(format, 1);   // planes
  putU16(format, 24);  // bits a pixel
  format += QByteArray("MJPG", 4);
  putU32(format, kVideoWidth * kVideoHeight * 3);
  for (int i = 0; i < 4; ++i) putU32(format, 0);

  const QByteArray headers = videoChunk("avih", mainHeader) +
                             videoList("strl", videoChunk("strh", streamHeader) + videoChunk("strf", format));
  const QByteArray body = QByteArray("AVI ", 4) + videoList("hdrl", headers) + videoList("movi", movi) +
                          videoChunk("idx1", index);
  video.avi = QByteArray("RIFF", 4);
  putU32(video.avi, quint32(body.size()));
  video.avi += body;
  return video;
}

}  // namespace halvoren::testing
