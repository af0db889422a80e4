#include "app/features/chat/application/manage/channel_info_controller.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ChannelActionOutcome channelActionOutcomeOf(const ChatException& error) {
  return error.reason() == ChatErrorReason::lastOwner ? ChannelActionOutcome::lastOwner
                                                      : ChannelActionOutcome::failure;
}

}  // namespace

ChannelInfoController::ChannelInfoController(foundation::Ref& ref, qint64 chatId)
    : ChatInfoCore(ref, chatId, Traits{u"[ChannelInfo]"_s, false, false, channelActionOutcomeOf}) {}

QCoro::Task<ChannelActionOutcome> ChannelInfoController::updateDetails(QString name, QString description) {
  ChangeAction action = [repo = repository(), chatId = chatId(), name, description] {
    ChatSettingsChange change;
    change.name = name;
    change.description = description;
    return reloadAfter(repo->updateChat(chatId, change));
  };
  co_return co_await runChange(ChatChangeKind::details, u"mutation"_s, std::move(action),
                               ChannelActionOutcome::success);
}

QCoro::Task<ChannelActionOutcome> ChannelInfoController::leave() {
  return leaveChat(ChannelActionOutcome::leftChannel);
}

const foundation::NotifierFamily<ChannelInfoController, qint64> channelInfoControllerProvider =
    foundation::NotifierFamily<ChannelInfoController, qint64>::autoDispose(
        QStringLiteral("channelInfoControllerProvider"));

}  // namespace halvoren
