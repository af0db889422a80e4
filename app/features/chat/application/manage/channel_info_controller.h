// ChannelInfoController: the controller of one broadcast channel's information screen, its invite sheet and
// its subscriber list (one per chat id, disposed when no screen watches it). Beside what ChatInfoCore gives
// (load, realtime reload, photo, invite links) it renames the channel and lets the user leave it. A roster
// the server refuses to list leaves the channel shown with canManage false and no error.
//
//   scope_.watch(channelInfoControllerProvider(chatId), [this](const ChannelInfoState& s) { render(s); });
//   auto controller = container.read(channelInfoControllerProvider(chatId).notifier());
//   if (co_await controller->leave() == ChannelActionOutcome::leftChannel) router.go(u"/home"_s);
//
// UI thread only.
#pragma once

#include "app/features/chat/application/manage/channel_action_outcome.h"
#include "app/features/chat/application/manage/channel_info_state.h"
#include "app/features/chat/application/manage/chat_info_core.h"

#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"

namespace halvoren {

class ChannelInfoController : public ChatInfoCore<ChannelInfoState, ChannelActionOutcome> {
 public:
  ChannelInfoController(foundation::Ref& ref, qint64 chatId);

  // The name and description as given; the channel is loaded again after the change.
  QCoro::Task<ChannelActionOutcome> updateDetails(QString name, QString description);
  // leftChannel once the server has let the user go; failure before the user's id is known.
  QCoro::Task<ChannelActionOutcome> leave();
};

extern const foundation::NotifierFamily<ChannelInfoController, qint64> channelInfoControllerProvider;

}  // namespace halvoren
