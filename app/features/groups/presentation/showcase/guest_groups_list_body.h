// The bodies of the guest groups screen's list tab and its near-me row:
// - GuestGroupsListBody: the church's public cards in the given order, one GroupListTile each
//   ("group-card-<id>", a hairline above every row but the first) in one list ("guest-groups-list", padded
//   by the top inset + 8 above and 24 below); a tap hands the card to `onOpen`. Without cards it shows only
//   the empty text ("guest-groups-empty"): "No groups match the filters" while the slug's query filters
//   (a district, a metro station or a whole position), else "No groups to show yet". It follows the query,
//   so the text changes with the filters.
// - GuestGroupsNearbyFilter ("guest-groups-filter-nearby"): "Near me" with a location glyph (filled and in the
//   accent colour while a position is set), a spinner ("guest-groups-filter-nearby-spinner") while the
//   position is being found, else a check mark while set; a tap clears the position, or asks for it; no tap
//   while finding it. Under it the hint of the last outcome ("guest-groups-location-hint").
//
//   auto* body = new GuestGroupsListBody(container, slug, cards, inset, [](const auto& card) { open(card); });
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "halvoren_api/model/groups_models.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GroupListRows;
class HalvorenFormRow;
class KitLabel;
class ListSearchEmptyContent;
class Spinner;
class VirtualListView;

class GuestGroupsListBody : public QWidget {
  Q_OBJECT

 public:
  using OnOpen = std::function<void(const api::GroupPublicCard&)>;

  GuestGroupsListBody(foundation::ProviderContainer& container, QString slug,
                      QList<api::GroupPublicCard> cards, double topInset, OnOpen onOpen,
                      QWidget* parent = nullptr);

  VirtualListView* list() const { return list_; }
  GroupListRows* rows() const { return rows_; }
  // None while there are cards.
  ListSearchEmptyContent* empty() const { return empty_; }

 private:
  void showEmpty(bool filtered);

  foundation::ConsumerScope scope_;
  QList<api::GroupPublicCard> cards_;
  OnOpen onOpen_;
  VirtualListView* list_ = nullptr;
  GroupListRows* rows_ = nullptr;
  ListSearchEmptyContent* empty_ = nullptr;
};

class GuestGroupsNearbyFilter : public QWidget {
  Q_OBJECT

 public:
  GuestGroupsNearbyFilter(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  HalvorenFormRow* row() const { return row_; }
  // None without a hint.
  KitLabel* hint() const { return hint_; }

 private:
  class Glyph;
  foundation::ConsumerScope scope_;
  QString slug_;
  HalvorenFormRow* row_;
  Glyph* glyph_;
  Spinner* spinner_;
  Glyph* check_;
  KitLabel* hint_ = nullptr;
};

}  // namespace halvoren
