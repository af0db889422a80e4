// GroupPublicDetailScreen: the public page of a group from its directory card, for a viewer who is not in the
// group (or whose group could not be loaded): a top bar with the card's name and the given back action, and
// one scrolling list ("group-public-detail-<id>") with the description, the address row and the action
// buttons — "Message the leader" only when a contact action is given, "Get directions" with coordinates.
//
//   auto* page = new GroupPublicDetailScreen(container, card, back, contact);   // contact may be empty
//
// Stateless: it shows the card it was given. UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

namespace api {
struct GroupPublicCard;
}

class GroupPublicDetailScreen : public QWidget {
  Q_OBJECT

 public:
  GroupPublicDetailScreen(foundation::ProviderContainer& container,
                          std::shared_ptr<const api::GroupPublicCard> card, std::function<void()> onBack,
                          std::function<void()> onContact, QWidget* parent = nullptr);

  const std::shared_ptr<const api::GroupPublicCard>& card() const { return card_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const api::GroupPublicCard> card_;
};

}  // namespace halvoren
