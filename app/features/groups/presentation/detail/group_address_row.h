// GroupAddressRow: the address row of a group's facts card: a green tile with a filled map pin, "Address" and
// the address under it (at most the given number of lines) and, when a map link can be made — a route to the
// coordinates when both are given, else a search for the trimmed address — an open-outside sign labelled
// "Get directions"; a tap opens that link in Yandex Maps ("Couldn't open the map" when it cannot be opened).
// Without a link (a blank address and no coordinates) the row is not tappable and has no sign.
//
//   auto* row = new GroupAddressRow(container, group.address, group.latitude, group.longitude, 1, card);
//
// UI thread only.
#pragma once

#include "app/features/groups/presentation/detail/group_fact_row.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

class GroupAddressRow : public GroupFactRow {
  Q_OBJECT

 public:
  GroupAddressRow(foundation::ProviderContainer& container, std::optional<QString> address,
                  std::optional<double> latitude, std::optional<double> longitude, int maxLines,
                  QWidget* parent = nullptr);

  const std::optional<QUrl>& link() const { return link_; }
  QString address() const { return value(); }
  // "Address" in the row's language.
  QString label() const override;

 private:
  std::optional<QUrl> link_;
};

}  // namespace halvoren
