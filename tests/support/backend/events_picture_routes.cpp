#include "tests/support/backend/events_picture_routes.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

const int kThumbSizes[] = {96, 240, 720};

enum class PictureKind { logo, banner, speaker, hall };

PictureKind pictureKind(const QString& name) {
  if (name.startsWith(u"banner"_s)) return PictureKind::banner;
  if (name.startsWith(u"speaker"_s)) return PictureKind::speaker;
  if (name.startsWith(u"hall"_s)) return PictureKind::hall;
  return PictureKind::logo;
}

QSize originalSize(PictureKind kind) {
  switch (kind) {
    case PictureKind::banner:
      return {1600, 900};
    case PictureKind::hall:
      return {1200, 900};
    case PictureKind::logo:
    case PictureKind::speaker:
      break;
  }
  return {512, 512};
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
      painter.drawEllipse(QPointF(w / 2, h / 2), w * 0.3, h * 0.3);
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
    case PictureKind::speaker: {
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
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// "<event>:0:<name>" → the event id and the media key; none for anything else.
std::optional<std::pair<qint64, QString>> pictureKeyOf(const QString& proxyId) {
  const QStringList parts = proxyId.split(u':');
  bool isNumber = false;
  const qint64 eventId = parts.value(0).toLongLong(&isNumber);
  if (parts.size() != 3 || !isNumber || parts[1] != u"0"_s || parts[2].isEmpty()) return std::nullopt;
  return std::pair{eventId, u"events/%1/0/%2"_s.arg(eventId).arg(parts[2])};
}

bool listsKey(const Json& list, const char* field, const std::string& key) {
  for (const Json& item : list) {
    const auto it = item.find(field);
    if (it == item.end()) continue;
    if (it->is_string() && it->get<std::string>() == key) return true;
    if (it->is_array()) {
      for (const Json& k : *it)
        if (k.is_string() && k.get<std::string>() == key) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<QSize> EventsPictureRoutes::servedSize(QSize original, const QString& size) {
  if (size == u"original"_s) return original;
  for (const int side : kThumbSizes) {
    if (size != u"thumb-"_s + QString::number(side)) continue;
    const int longer = std::max(original.width(), original.height());
    if (longer <= side) return original;
    return QSize(std::max(1, original.width() * side / longer),
                 std::max(1, original.height() * side / longer));
  }
  return std::nullopt;
}

bool EventsPictureRoutes::isPictureOf(const BackendEvent& event, const QString& key) {
  if (event.logoKey == key || event.bannerKey == key) return true;
  const std::string k = key.toStdString();
  return listsKey(event.speakers, "photoKey", k) || listsKey(event.locations, "mediaKeys", k);
}

QString EventsPictureRoutes::publicUrl(const QString& key) {
  const QStringList parts = key.split(u'/');
  return u"/api/v1/public/media/event/"_s + parts.mid(1).join(u':') + u"/original"_s;
}

BackendReply EventsPictureRoutes::answer(const QString& key, const QString& size) {
  const QSize original = originalSize(pictureKind(key.section(u'/', -1)));
  const std::optional<QSize> served = servedSize(original, size);
  if (!served) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No picture of that size"_s);
  const QString cacheKey = key + u'/' + size;
  auto found = drawn_.constFind(cacheKey);
  if (found == drawn_.cend()) found = drawn_.insert(cacheKey, picturePng(key, original, *served));
  BackendReply reply = BackendState::raw("image/png", *found);
  reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=86400")});
  return reply;
}

std::optional<BackendReply> EventsPictureRoutes::publicRoute(const BackendRequest& request) {
  const BackendCall call(request, 0, 0);
  const auto a = call.match("GET", "public/media/event/*/*");
  if (!a) return std::nullopt;
  const auto picture = pictureKeyOf(a->text(0));
  const auto found = picture ? store_.events.find(picture->first) : store_.events.end();
  if (found == store_.events.end() || found->second.status != u"PUBLISHED"_s ||
      !isPictureOf(found->second, picture->second))
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such picture"_s);
  return answer(picture->second, a->text(1));
}

std::optional<BackendReply> EventsPictureRoutes::route(const BackendCall& call) {
  const auto a = call.match("GET", "media/event/*/*");
  if (!a) return std::nullopt;
  const auto picture = pictureKeyOf(a->text(0));
  if (!picture) return std::nullopt;
  const auto found = store_.events.find(picture->first);
  if (found == store_.events.end() || !isPictureOf(found->second, picture->second)) return std::nullopt;
  // File requests carry the member's token but no workspace: the member must belong to the event's.
  if (!state_.membership(call.userId(), found->second.workspaceId))
    return state_.fail(403, u"MEDIA.ACCESS_DENIED"_s, u"Not allowed to see this file"_s);
  return answer(picture->second, a->text(1));
}

}  // namespace halvoren::testing
