#include "app/features/groups/presentation/map/group_map_markers.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/groups_map_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kMapPinFillGlyph = 0xE316;  // map-pin (drawn with the fill face)
constexpr int kDotCore = 20;
constexpr int kDotBorder = 3;

}  // namespace

GroupMapPinLook groupMapPinLook(bool mine, const QWidget* palette) {
  if (mine) return {.glyphSize = 40, .color = kitColors(palette).green};
  return {.glyphSize = 36, .color = colors(palette).accent};
}

GroupMapPin::GroupMapPin(qint64 groupId, bool mine, std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent), groupId_(groupId), mine_(mine) {
  setObjectName(u"guest-groups-map-pin-"_s + QString::number(groupId));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  setOnTap(std::move(onTap));
}

void GroupMapPin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const GroupMapPinLook look = groupMapPinLook(mine_, this);
  paintIcon(painter, QRectF(rect()), kMapPinFillGlyph, look.glyphSize, look.color, IconStyle::fill);
  QPainterPath shape;
  shape.addEllipse(QRectF(rect()));
  paintInk(painter, shape);
}

GroupMapClusterBubble::GroupMapClusterBubble(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setObjectName(u"guest-groups-map-cluster"_s);
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
}

void GroupMapClusterBubble::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const QRectF box(rect());
  painter.setPen(Qt::NoPen);
  painter.setBrush(c.accent);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setPen(c.onAccent);
  painter.setFont(kitFont(TextStyle{12, QFont::Medium}));
  painter.drawText(box, Qt::AlignCenter, QString::number(count_));
}

GroupMapMyLocationDot::GroupMapMyLocationDot(QWidget* parent) : QWidget(parent) {
  setObjectName(u"guest-groups-map-my-location"_s);
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TranslucentBackground);
  // It shows where the visitor is; taps go through to the map.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(GroupsMapStrings::of(this).groupsMapYouAreHere());
  // The core is its own keyed child so that it can be found and measured.
  auto* core = new QWidget(this);
  core->setObjectName(u"guest-groups-map-my-location-core"_s);
  core->setAttribute(Qt::WA_TransparentForMouseEvents);
  core->setGeometry((kSize - kDotCore) / 2, (kSize - kDotCore) / 2, kDotCore, kDotCore);
}

void GroupMapMyLocationDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor blue = kitColors(this).blue;
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(blue, 0.2));
  painter.drawEllipse(QRectF(rect()));
  const QRectF core((kSize - kDotCore) / 2.0, (kSize - kDotCore) / 2.0, kDotCore, kDotCore);
  painter.setBrush(Qt::white);
  painter.drawEllipse(core);
  painter.setBrush(blue);
  painter.drawEllipse(core.adjusted(kDotBorder, kDotBorder, -kDotBorder, -kDotBorder));
}

}  // namespace halvoren
