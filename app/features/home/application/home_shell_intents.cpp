#include "app/features/home/application/home_shell_intents.h"

#include "app/core/navigation/home_intents.h"
#include "foundation/router/router_location.h"

namespace halvoren {

HomeShellIntents HomeShellIntents::fromRoute(const QString& location, const std::any& extra) {
  HomeShellIntents intents;
  const auto shared = extra.has_value() ? std::make_shared<const std::any>(extra) : nullptr;
  if (const auto chatId = homeChatIntentId(location)) intents.chat = HomeChatTarget{*chatId, shared};
  if (shared && foundation::RouterLocation::parse(location).hasQueryKey(QStringLiteral("chatDraft"))) {
    intents.draftContact = shared;
  }
  if (const auto name = homeModuleIntent(location)) intents.module = moduleIdFromName(*name);
  if (const auto tab = homeSongsTabIntent(location)) intents.songsTab = songsSectionTabFromName(*tab);
  return intents;
}

}  // namespace halvoren
