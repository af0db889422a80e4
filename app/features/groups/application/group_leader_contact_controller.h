// GroupLeaderContactController: sends one message to a directory group's leaders and tells whether the send
// is running (loading), went through (data with the reply: the chat the message landed in) or failed
// (error); it starts as data without a reply (TeamLeaderContactController).
//
//   auto controller = container.read(groupLeaderContactControllerProvider.notifier());
//   api::GroupContactLeaderResponse reply = co_await controller->submit(12, text);   // throws on failure
//   container.read(groupLeaderContactControllerProvider).isLoading();                // the screen's busy flag
//
// Failures are the directory repository's (GroupsDirectoryException for refusals), thrown on after they
// became the state. Auto-dispose; a send running when the last watcher goes still completes. UI thread only.
#pragma once

#include "app/core/teams/people/model/team_leader_contact_controller.h"
#include "halvoren_api/model/groups_models.h"

#include "foundation/di/notifier_provider.h"

namespace halvoren {

using GroupLeaderContactState = foundation::AsyncValue<std::optional<api::GroupContactLeaderResponse>>;

class GroupLeaderContactController : public TeamLeaderContactController<api::GroupContactLeaderResponse> {
 public:
  explicit GroupLeaderContactController(foundation::Ref& ref);

  QCoro::Task<api::GroupContactLeaderResponse> submit(qint64 groupId, QString message);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<GroupLeaderContactController> groupLeaderContactControllerProvider;

}  // namespace halvoren
