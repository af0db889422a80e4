// ShowcaseDonationRow: the church page's "Donate" row. It watches the church's donation block and stays
// hidden while the block loads, when it failed or is none, and when it has no way to give; once a block
// with a way to give is there it shows the row, whose tap opens giving's donation sheet with that block.
//
//   auto* row = new ShowcaseDonationRow(container, showcase.slug, parent);
//
// Key: "showcase-donation-row" (the row inside). UI thread only; the container outlives it.
#pragma once

#include "app/features/giving/domain/donation_block.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class ShowcaseDonationRow : public QWidget {
  Q_OBJECT

 public:
  ShowcaseDonationRow(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  bool hasRow() const { return row_ != nullptr; }

 signals:
  // Whether the row shows now; the page hides the row's place with it.
  void rowChanged(bool shown);

 private:
  void render(const foundation::AsyncValue<std::optional<DonationBlock>>& value);
  void rebuild(std::optional<DonationBlock> next);

  foundation::ConsumerScope scope_;
  QString slug_;
  std::optional<DonationBlock> block_;
  QWidget* row_ = nullptr;
};

}  // namespace halvoren
