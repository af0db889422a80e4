#include "app/features/groups/presentation/detail/group_address_row.h"

#include "app/core/config/maps_config.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_map_links.h"
#include "app/l10n/groups_detail_strings.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

GroupAddressRow::GroupAddressRow(foundation::ProviderContainer& container, std::optional<QString> address,
                                 std::optional<double> latitude, std::optional<double> longitude,
                                 int maxLines, QWidget* parent)
    : GroupFactRow(GroupDetailGlyphs::mapPin, GroupFactTint::green, QString(), address.value_or(QString()),
                   maxLines, parent) {
  setTileGlyphFilled(true);
  setAccessibleName(label() + u", "_s + value());
  link_ = yandexPlaceUrl(container.read(yandexMapsOriginProvider), address, latitude, longitude);
  if (!link_) return;
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  setTrailingGlyph(GroupDetailGlyphs::openOutside);
  setAccessibleDescription(s.groupDetailGetDirections());
  setToolTip(s.groupDetailGetDirections());
  QPointer<GroupAddressRow> self(this);
  foundation::ProviderContainer* c = &container;
  const QUrl url = *link_;
  setOnTap([self, c, url] {
    if (self) openGroupMapLink(*c, self, url);
  });
}

QString GroupAddressRow::label() const { return GroupsDetailStrings::of(this).groupDetailAddress(); }

}  // namespace halvoren
