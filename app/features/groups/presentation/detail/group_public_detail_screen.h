// GroupPublicDetailScreen: the public page of a group from its directory card, for a viewer who is not in the
// group (or whose group could not be loaded): a top bar with the card's name and the given back action, and
// one scrolling list ("group-public-detail-<id>", 8 px above and 24 below) holding GroupPublicDetailBody.
//
// GroupPublicDetailBody ("group-public-detail-body"), top to bottom:
//   - the description ("group-public-description") when it is not blank, as stored;
//   - an information card ("group-public-info") when one of its rows applies, in this order: distance
//     ("group-public-distance"), leaders ("group-public-leaders"), the address row with up to 3 lines
//     ("group-public-address", whenever the address is not empty — spaces only show, untappable), metro
//     ("group-public-metro") and schedule ("group-public-schedule");
//   - GroupActionButtons: "Message the leader" only with a contact action, "Get directions" with both
//     coordinates.
// The one-line texts of distance, leaders, metro and schedule come with the card as GroupPublicFacts, worded
// by groupPublicFacts unless the caller gives its own; a fact without a text has no row.
//
//   auto* page = new GroupPublicDetailScreen(container, card, back, contact);   // contact may be empty
//
// Stateless: it shows the card it was given. UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct GroupPublicCard;
}

struct GroupPublicFacts {
  std::optional<QString> distance;
  std::optional<QString> leaders;
  std::optional<QString> metro;
  std::optional<QString> schedule;

  bool operator==(const GroupPublicFacts&) const = default;
};

// The card's facts in the language of `context`'s window (group_public_card_labels.h).
GroupPublicFacts groupPublicFacts(const api::GroupPublicCard& card, const QWidget* context);

class GroupPublicDetailBody : public QWidget {
  Q_OBJECT

 public:
  GroupPublicDetailBody(foundation::ProviderContainer& container, const api::GroupPublicCard& card,
                        const GroupPublicFacts& facts, std::function<void()> onContact,
                        QWidget* parent = nullptr);
};

class GroupPublicDetailScreen : public QWidget {
  Q_OBJECT

 public:
  GroupPublicDetailScreen(foundation::ProviderContainer& container,
                          std::shared_ptr<const api::GroupPublicCard> card, std::function<void()> onBack,
                          std::function<void()> onContact, GroupPublicFacts facts, QWidget* parent = nullptr);
  // The facts of groupPublicFacts, worded in the language of `parent`'s window.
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
