// TeamChatsInputs: what a team's chats screens are made of — the team's chat links as its chats provider last
// gave them (none while they load or when they failed) and the rows of the user's chat list — kept from the
// providers a screen watches, so that the screen never reads a provider that may have failed. Templates over
// each team feature's link and chat list row types.
//
//   auto inputs = std::make_shared<TeamChatsInputs<GroupChatLink, ChatListItem>>();
//   watchTeamChatsInputs(scope_, inputs, groupChatsProvider(id), groupChatsChatRowsProvider, [this] { render(); });
//
// UI thread only; the watches end with the scope.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

template <typename Link, typename Chat>
struct TeamChatsInputs {
  std::optional<QList<Link>> links;
  QList<Chat> chats;
};

// Keeps `inputs` up to date; `changed` runs once for each provider at once and again on every change.
template <typename Link, typename Chat, typename LinksProvider, typename ChatsProvider>
void watchTeamChatsInputs(foundation::ConsumerScope& scope,
                          const std::shared_ptr<TeamChatsInputs<Link, Chat>>& inputs,
                          const LinksProvider& links, const ChatsProvider& chats,
                          std::function<void()> changed) {
  scope.watch(links, [inputs, changed](const foundation::AsyncValue<QList<Link>>& value) {
    const QList<Link>* shown = value.valueOrNull();
    inputs->links = shown ? std::optional<QList<Link>>(*shown) : std::nullopt;
    changed();
  });
  scope.watch(chats, [inputs, changed](const QList<Chat>& rows) {
    inputs->chats = rows;
    changed();
  });
}

}  // namespace halvoren
