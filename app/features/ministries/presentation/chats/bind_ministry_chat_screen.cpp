#include "app/features/ministries/presentation/chats/bind_ministry_chat_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/chats/team_chats_inputs.h"
#include "app/features/chat/application/list/chat_list_shown_rows.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> linkToMinistry(foundation::ProviderContainer& container,
                                                   const QWidget* screen, qint64 ministryId, qint64 chatId) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(screen);
  std::shared_ptr<MinistryChatActions> actions = container.read(ministryChatActionsProvider);
  auto binding = actions->bindChat(ministryId, chatId);
  const std::optional<MinistriesException> refused = co_await binding;
  if (refused) co_return ministryChatsBindFailureText(s, *refused);
  co_return std::nullopt;
}

using MinistryChatsInputs = TeamChatsInputs<MinistryChatLink, ChatListItem>;

QList<TeamChatOffer> ministryChatOffers(const MinistryChatsInputs& inputs) {
  const QList<MinistryChatLink> links = inputs.links ? *inputs.links : QList<MinistryChatLink>();
  return teamChatOffersOf(bindableMinistryChats(inputs.chats, links));
}

TeamChatBindPort ministryBindPort(qint64 ministryId) {
  auto inputs = std::make_shared<MinistryChatsInputs>();
  return TeamChatBindPort{
      .screenKey = u"bind-ministry-chat-screen"_s,
      .emptyKey = u"ministry-chat-bind-empty"_s,
      .area = u"[MinistryChatBind]"_s,
      .texts =
          [](const QWidget* screen) {
            const MinistriesChatsStrings s = MinistriesChatsStrings::of(screen);
            return TeamChatBindTexts{s.ministryChatsBindTitle(), s.ministryChatsBindEmpty()};
          },
      .watch =
          [inputs, ministryId](foundation::ConsumerScope& scope, std::function<void()> changed) {
            watchTeamChatsInputs(scope, inputs, ministryChatsProvider(ministryId), chatListShownRowsProvider,
                                 std::move(changed));
          },
      .offers = [inputs] { return ministryChatOffers(*inputs); },
      .bind = [ministryId](foundation::ProviderContainer& c, const QWidget* screen,
                           qint64 chatId) { return linkToMinistry(c, screen, ministryId, chatId); },
      .leave = [](foundation::ProviderContainer& c,
                  QWidget* screen) { return BackNavigation::popOrHome(c, screen); }};
}

}  // namespace

QList<ChatListItem> bindableMinistryChats(const QList<ChatListItem>& chats,
                                          const QList<MinistryChatLink>& links) {
  const auto personal = [](const ChatListItem& chat) { return chat.type() == ChatType::PERSONAL; };
  return bindableTeamChats(chats, links, personal);
}

BindMinistryChatScreen::BindMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                                               QWidget* parent)
    : TeamChatBindScreen(container, ministryBindPort(ministry->id), parent) {}

}  // namespace halvoren
