// MinistryPublicDetailScreen: what a non-member sees of a directory ministry: its description, its leaders
// (those with a first name) and, for a viewer who is neither a member nor a leader, "Message the leaders",
// which opens the contact leaders screen with the card.
//
//   auto* page = new MinistryPublicDetailScreen(container, card);   // std::shared_ptr<const MinistryDirectoryCard>
//
// Holds no state; the back action pops or goes home. Keys: "ministry-public-detail-<id>",
// "ministry-public-description", "ministry-public-leaders", "ministry-public-leader-<user id>",
// "ministry-public-contact-cta". UI thread only.
#pragma once

#include "halvoren_api/model/ministries_models.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class MinistryPublicDetailScreen : public QWidget {
  Q_OBJECT

 public:
  MinistryPublicDetailScreen(foundation::ProviderContainer& container,
                             std::shared_ptr<const api::MinistryDirectoryCard> card,
                             QWidget* parent = nullptr);

  const api::MinistryDirectoryCard& card() const { return *card_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  foundation::ProviderContainer* container_;
  std::shared_ptr<const api::MinistryDirectoryCard> card_;
};

}  // namespace halvoren
