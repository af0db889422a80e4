// MinistryInfoCard: the facts card of a ministry's page: the parent ministry (when the ministries list holds
// it; opens it), attendance on or off (only for a viewer who may edit) and the members row with the count,
// which opens the members screen.
//
//   auto* info = new MinistryInfoCard(container, ministry, [this] { openMembers(); }, this);
//
// The count is the loaded roster's size once it has loaded, else the ministry's stored member count; the card
// follows the roster and the ministries list itself. Keys: "ministry-info-parent", "ministry-info-attendance",
// "ministry-info-members". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class MinistryInfoCard : public QWidget {
  Q_OBJECT

 public:
  MinistryInfoCard(foundation::ProviderContainer& container, Ministry ministry,
                   std::function<void()> onOpenMembers, QWidget* parent = nullptr);

 private:
  void render();

  foundation::ConsumerScope scope_;
  Ministry ministry_;
  std::function<void()> onOpenMembers_;
  QWidget* card_ = nullptr;
  bool started_ = false;
};

}  // namespace halvoren
