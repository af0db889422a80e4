#include "tests/support/backend/map_tile_routes.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace halvoren::testing {

namespace {

constexpr int kSide = 256;

// Digits and the slash as 3 x 5 dots: the backend runs without a font system, so it draws its own.
const char* const kGlyphs[] = {
    "111101101101111",  // 0
    "010110010010111",  // 1
    "111001111100111",  // 2
    "111001111001111",  // 3
    "101101111001001",  // 4
    "111100111001111",  // 5
    "111100111101111",  // 6
    "111001001001001",  // 7
    "111101111101111",  // 8
    "111101111001111",  // 9
    "001001010100100",  // /
};

void drawText(QPainter& painter, const QString& text, int dot) {
  const int advance = 4 * dot;
  const int width = static_cast<int>(text.size()) * advance - dot;
  const int left = (kSide - width) / 2;
  const int top = (kSide - 5 * dot) / 2;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const int glyph = c == QLatin1Char('/') ? 10 : c.digitValue();
    if (glyph < 0) continue;
    for (int bit = 0; bit < 15; ++bit) {
      if (kGlyphs[glyph][bit] != '1') continue;
      painter.drawRect(left + i * advance + (bit % 3) * dot, top + (bit / 3) * dot, dot, dot);
    }
  }
}

}  // namespace

QByteArray MapTileRoutes::tilePng(int z, int x, int y) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  // Neighbouring tiles alternate a little in tone, so tile borders show when the map moves.
  image.fill((x + y) % 2 == 0 ? QColor(0xF4, 0xF1, 0xEA) : QColor(0xEC, 0xE8, 0xDF));
  {
    QPainter painter(&image);
    painter.setPen(QColor(0xD6, 0xD1, 0xC4));
    for (int at = 64; at < kSide; at += 64) {
      painter.drawLine(at, 0, at, kSide - 1);
      painter.drawLine(0, at, kSide - 1, at);
    }
    painter.setPen(QColor(0xB8, 0xB0, 0x9C));
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8A, 0x80, 0x6A));
    const QString label = QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
    drawText(painter, label, label.size() > 14 ? 3 : 4);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::optional<BackendReply> MapTileRoutes::publicRoute(const BackendRequest& request) {
  static const QRegularExpression pattern(QStringLiteral("^/tiles/(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
  if (!request.path.startsWith(QLatin1String("/tiles/"))) return std::nullopt;
  BackendReply reply;
  const QRegularExpressionMatch match = pattern.match(request.path);
  if (request.method != QLatin1String("GET") || !match.hasMatch()) {
    reply.status = 404;
    return reply;
  }
  const int z = match.captured(1).toInt();
  const int x = match.captured(2).toInt();
  const int y = match.captured(3).toInt();
  requests_.append({z, x, y, request.header("User-Agent").value_or(QByteArray()),
                    request.header("Authorization").has_value()});
  if (z > 19 || x >= (1 << z) || y >= (1 << z)) {
    reply.status = 404;
    return reply;
  }
  const QString key = request.path;
  auto found = made_.constFind(key);
  if (found == made_.cend()) found = made_.insert(key, tilePng(z, x, y));
  reply.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png")});
  reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=604800")});
  reply.body = found.value();
  return reply;
}

}  // namespace halvoren::testing
