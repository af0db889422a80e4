// GroupJoinDraft: a join request kept across sign-in. "Sign in and send" stores the group and the message;
// once signed in, the join screen of the same group (same slug and group id) takes it back, which clears it.
// A join screen of another group neither uses nor clears it.
//
//   container.read(groupJoinDraftProvider.notifier())->setState(GroupJoinDraftData{slug, 12, card, text});
//   std::optional<GroupJoinDraftData> mine = draft->takeFor(slug, 12);     // and the draft is gone
//
// Kept alive for the container's life (at most one draft). UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct GroupJoinDraftData {
  QString slug;
  qint64 groupId = 0;
  api::GroupPublicCard card;
  QString message;

  bool operator==(const GroupJoinDraftData&) const = default;
};

class GroupJoinDraft : public foundation::StateNotifier<std::optional<GroupJoinDraftData>> {
 public:
  GroupJoinDraft() : StateNotifier(std::nullopt) {}

  // The draft of that group, which is then cleared; none (and the draft left in place) for any other group.
  std::optional<GroupJoinDraftData> takeFor(const QString& slug, qint64 groupId);
};

extern const foundation::NotifierProvider<GroupJoinDraft> groupJoinDraftProvider;

}  // namespace halvoren
