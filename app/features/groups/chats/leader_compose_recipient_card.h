// LeaderComposeRecipientCard: who a message to leaders goes to: a card with the group's name in semibold
// type (carrying the name key) and, when the card names its leaders, "Leaders: Anna Petrova, Boris" under it
// in smaller secondary text.
//
//   column->addWidget(new LeaderComposeRecipientCard(*card, u"groups-directory-contact-recipient-name"_s, this));
//
// UI thread only.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class LeaderComposeRecipientCard : public QWidget {
  Q_OBJECT

 public:
  LeaderComposeRecipientCard(const api::GroupPublicCard& card, const QString& nameKey,
                             QWidget* parent = nullptr);
};

}  // namespace halvoren
