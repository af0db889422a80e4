// GroupJoinSubmitController: sends one join request and tells whether it is running (loading), went through
// (data with the reply: the chat with the group's leaders) or failed (error); it starts as data without a
// reply, so nothing counts as sending before the first request.
//
//   auto controller = container.read(groupJoinSubmitControllerProvider.notifier());
//   api::GroupJoinRequestResponse reply = co_await controller->submit(consents, 12, text, u"grace"_s);
//   container.read(groupJoinSubmitControllerProvider).isLoading();      // the join screen's busy flag
//
// Failures are the public groups repository's (GuestGroupsException for refusals), thrown on after they
// became the state. Auto-dispose; a request running when the last watcher goes still completes. UI thread
// only.
#pragma once

#include "app/features/membership/domain/join_document.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

using GroupJoinSubmitState = foundation::AsyncValue<std::optional<api::GroupJoinRequestResponse>>;

class GroupJoinSubmitController : public foundation::StateNotifier<GroupJoinSubmitState> {
 public:
  explicit GroupJoinSubmitController(foundation::Ref& ref);

  QCoro::Task<api::GroupJoinRequestResponse> submit(QList<ConsentChoice> consents, qint64 groupId,
                                                    QString message, QString slug);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<GroupJoinSubmitController> groupJoinSubmitControllerProvider;

}  // namespace halvoren
