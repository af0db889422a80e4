#include "app/features/groups/detail/group_address_row.h"

#include "app/core/config/maps_config.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/groups/detail/group_detail_glyphs.h"
#include "app/features/groups/detail/group_map_links.h"
#include "app/l10n/groups_detail_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kAddressSide = 16;
constexpr double kAddressTile = 30;
constexpr double kAddressTileGap = 12;
constexpr double kAddressVertical = 10;
constexpr double kAddressLineGap = 2;
constexpr double kAddressSign = 18;
constexpr double kAddressSignGap = 10;

}  // namespace

GroupAddressRow::GroupAddressRow(foundation::ProviderContainer& container, std::optional<QString> address,
                                 std::optional<double> latitude, std::optional<double> longitude,
                                 int maxLines, QWidget* parent)
    : TapTarget(parent), address_(address.value_or(QString())), maxLines_(std::max(1, maxLines)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  link_ = yandexPlaceUrl(container.read(yandexMapsOriginProvider), address, latitude, longitude);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  setAccessibleName(s.groupDetailAddress() + u", "_s + address_);
  if (link_) {
    setAccessibleDescription(s.groupDetailGetDirections());
    setToolTip(s.groupDetailGetDirections());
    QPointer<GroupAddressRow> self(this);
    foundation::ProviderContainer* c = &container;
    const QUrl url = *link_;
    setOnTap([self, c, url] {
      if (self) openGroupMapLink(*c, self, url);
    });
  }
}

double GroupAddressRow::textWidthFor(double width) const {
  double w = width - 2 * kAddressSide - kAddressTile - kAddressTileGap;
  if (link_) w -= kAddressSign + kAddressSignGap;
  return std::max(40.0, w);
}

int GroupAddressRow::heightForWidth(int width) const {
  const QFont title = kitFont(this, TextStyles::body);
  const QFont value = kitFont(this, TextStyles::footnote);
  const double w = textWidthFor(width);
  double h = QFontMetricsF(title).height() + kAddressLineGap;
  h += textHeight(address_, value, w, {.maxLines = maxLines_});
  return int(std::ceil(std::max(52.0, h + 2 * kAddressVertical)));
}

void GroupAddressRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const auto k = kitColors(this);
  const QRectF tile(kAddressSide, (height() - kAddressTile) / 2, kAddressTile, kAddressTile);
  p.fillPath(roundedRect(tile, 8), k.green);
  paintIcon(p, tile, GroupDetailGlyphs::mapPin, 18, k.onColor, IconStyle::fill);
  const QFont title = kitFont(this, TextStyles::body);
  const QFont value = kitFont(this, TextStyles::footnote);
  const double left = tile.right() + kAddressTileGap;
  const double w = textWidthFor(width());
  const double titleH = QFontMetricsF(title).height();
  const double valueH = textHeight(address_, value, w, {.maxLines = maxLines_});
  double y = (height() - titleH - kAddressLineGap - valueH) / 2;
  drawText(p, QRectF(left, y, w, titleH + 1), GroupsDetailStrings::of(this).groupDetailAddress(), title,
           k.labelPrimary, {.maxLines = 1, .wrap = false});
  y += titleH + kAddressLineGap;
  drawText(p, QRectF(left, y, w, valueH + 1), address_, value, k.labelSecondary, {.maxLines = maxLines_});
  if (link_) {
    const QRectF sign(width() - kAddressSide - kAddressSign, (height() - kAddressSign) / 2, kAddressSign,
                      kAddressSign);
    paintIcon(p, sign, GroupDetailGlyphs::openOutside, kAddressSign, colors(this).accent);
  }
}

}  // namespace halvoren
