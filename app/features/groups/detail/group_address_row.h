// GroupAddressRow: the address row of a group's facts card: a green tile with a map pin, "Address" and the
// address under it (at most the given number of lines) and, when a map link can be made — a route to the
// coordinates when both are given, else a search for the trimmed address — an open-outside sign labelled
// "Get directions"; a tap opens that link in Yandex Maps ("Couldn't open the map" when it cannot be opened).
// Without a link the row is not tappable and has no sign.
//
//   auto* row = new GroupAddressRow(container, group.address, group.latitude, group.longitude, 1, card);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

class GroupAddressRow : public TapTarget {
  Q_OBJECT

 public:
  GroupAddressRow(foundation::ProviderContainer& container, std::optional<QString> address,
                  std::optional<double> latitude, std::optional<double> longitude, int maxLines,
                  QWidget* parent = nullptr);

  const std::optional<QUrl>& link() const { return link_; }
  QString address() const { return address_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }
  QSize minimumSizeHint() const override { return QSize(120, 52); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double textWidthFor(double width) const;

  QString address_;
  int maxLines_;
  std::optional<QUrl> link_;
};

}  // namespace halvoren
