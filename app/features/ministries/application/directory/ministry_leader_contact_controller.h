// MinistryLeaderContactController: sends one message to a directory ministry's leaders and tells whether the
// send is running (loading), went through (data with the reply: the chat the message landed in) or failed
// (error); it starts as data without a reply (TeamLeaderContactController).
//
//   auto controller = container.read(ministryLeaderContactControllerProvider.notifier());
//   api::MinistryContactLeaderResponse reply = co_await controller->submit(text, 12);   // throws on failure
//   container.read(ministryLeaderContactControllerProvider).isLoading();                // the screen's busy flag
//
// The message goes out as given (the contact screen trims it and checks its length). Failures are the
// directory repository's (MinistriesDirectoryException for refusals), thrown on after they became the state.
// Auto-dispose; a send running when the last watcher goes still completes. UI thread only.
#pragma once

#include "app/core/teams/people/model/team_leader_contact_controller.h"
#include "halvoren_api/model/ministries_models.h"

#include "foundation/di/notifier_provider.h"

#include <QtCore/QString>

namespace halvoren {

using MinistryLeaderContactState = foundation::AsyncValue<std::optional<api::MinistryContactLeaderResponse>>;

class MinistryLeaderContactController
    : public TeamLeaderContactController<api::MinistryContactLeaderResponse> {
 public:
  explicit MinistryLeaderContactController(foundation::Ref& ref);

  QCoro::Task<api::MinistryContactLeaderResponse> submit(QString message, qint64 ministryId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<MinistryLeaderContactController>
    ministryLeaderContactControllerProvider;

}  // namespace halvoren
