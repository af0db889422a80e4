// MinistryContactLeadersScreen: a person outside a ministry writes to its leaders from the directory: the
// team contact screen (app/core/teams/people) with who the message goes to (when the directory card came
// along), the message (10 to 2000 characters once trimmed, with a counter) and "Send". The server answers with the chat where the conversation goes on, which then
// takes the place of this screen. A refusal is shown twice, under the message and as a toast, and the typed
// message stays.
//
//   auto* screen = new MinistryContactLeadersScreen(container, 12, card);   // card may be null
//
// While a send runs the field is disabled and "Send" shows its progress. Keys:
// "ministries-directory-contact-body", "ministries-directory-contact-recipient-name",
// "ministries-directory-contact-message", "ministries-directory-contact-error",
// "ministries-directory-contact-send". UI thread only; an answer that arrives after the screen has gone is
// dropped.
#pragma once

#include "app/core/teams/people/team_contact_leaders_screen.h"
#include "halvoren_api/model/ministries_models.h"

#include <memory>

namespace halvoren {

class MinistryContactLeadersScreen : public TeamContactLeadersScreen {
  Q_OBJECT

 public:
  MinistryContactLeadersScreen(foundation::ProviderContainer& container, qint64 ministryId,
                               std::shared_ptr<const api::MinistryDirectoryCard> card,
                               QWidget* parent = nullptr);
};

}  // namespace halvoren
