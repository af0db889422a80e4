// HomeShellIntents: what the location "/home" asks the shell to do — open a chat, start a draft chat with a
// contact, open a module (with the songs tab) — decoded from the location and its route extra.
//
//   auto intents = HomeShellIntents::fromRoute(u"/home?chat=5&module=tasks"_s, extra);
//   intents.chat->chatId;      // 5
//   intents.module;            // ModuleId::tasks
//
// The chat's arguments and the draft's contact are types of the chat and contacts areas: the shell hands the
// route extra on to the chats pane untouched, held by a shared pointer whose identity tells one intent from
// the next. Value types; any thread.
#pragma once

#include "app/features/home/domain/module_id.h"
#include "app/features/home/domain/songs_section_tab.h"

#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>

namespace halvoren {

// A chat the chats pane is asked to open: its id and the route extra that came with it (none when the
// location alone named the chat).
struct HomeChatTarget {
  qint64 chatId = 0;
  std::shared_ptr<const std::any> args;

  bool operator==(const HomeChatTarget&) const = default;
};

struct HomeShellIntents {
  std::optional<HomeChatTarget> chat;
  // The contact of a personal chat that does not exist yet (the route extra of "/home?chatDraft=1").
  std::shared_ptr<const std::any> draftContact;
  std::optional<ModuleId> module;
  std::optional<SongsSectionTab> songsTab;

  bool operator==(const HomeShellIntents&) const = default;

  static HomeShellIntents fromRoute(const QString& location, const std::any& extra);
};

}  // namespace halvoren
