// The home intents: query keys on "/home" asking the home shell to open a chat, a chat draft, a module or a
// songs tab inside the shell, and layoutAwareChatDestination, which turns a chat page into the chat intent
// on windows wide enough for two panes.
//
//   auto chat = homeChatIntent<ChatArgs>(u"/home?chat=5"_s, extra);     // ChatArgs for chat 5
//   homeModuleIntent(u"/home?module=tasks"_s);                           // "tasks"
//   layoutAwareChatDestination(window->size(), u"/chat/12"_s);          // "/home?chat=12" on two panes
//
// Each decoder reads the same location independently. The chat and draft decoders are templates over the
// chat-arguments and contact types of the chat area (a ChatArgs-like type needs a `chatId` member and
// default construction). Pure functions; any thread.
#pragma once

#include "foundation/router/router_location.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <optional>

namespace halvoren {

// The names of the module ids in the order the module decoder tries them.
const QStringList& homeModuleNames();

// "chat" of the query as a whole number (absent counts as empty), or none.
std::optional<qint64> homeChatIntentId(const QString& location);

// The extra when it is a ChatArgsT for the chat in the query; otherwise fresh arguments holding only that id.
template <typename ChatArgsT>
std::optional<ChatArgsT> homeChatIntent(const QString& location, const std::any& extra) {
  const auto id = homeChatIntentId(location);
  if (!id) return std::nullopt;
  if (const auto* args = std::any_cast<ChatArgsT>(&extra); args && args->chatId == *id) return *args;
  ChatArgsT fresh{};
  fresh.chatId = *id;
  return fresh;
}

// The extra when the query has "chatDraft" (any value) and the extra is a ContactT.
template <typename ContactT>
std::optional<ContactT> homeChatDraftIntent(const QString& location, const std::any& extra) {
  if (!foundation::RouterLocation::parse(location).hasQueryKey(QStringLiteral("chatDraft")))
    return std::nullopt;
  if (const auto* contact = std::any_cast<ContactT>(&extra)) return *contact;
  return std::nullopt;
}

// The module name in "module" when it exactly equals one of homeModuleNames(); the module area maps it to
// its id.
std::optional<QString> homeModuleIntent(const QString& location);

// "catalog" or "sets" from "songsTab"; anything else gives none.
std::optional<QString> homeSongsTabIntent(const QString& location);

// On a two-pane window, "/chat/<id>" (any query dropped) becomes the home chat intent; every other location,
// and every location on a narrower window, is returned unchanged.
QString layoutAwareChatDestination(QSizeF windowSize, const QString& location);

}  // namespace halvoren
