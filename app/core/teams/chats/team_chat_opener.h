// TeamChatOpener: how a team's screens (a group's, a ministry's) open a chat of the messenger — a team chat
// from its row, with what the row already knows of it filling the chat's header until the chat loads, and
// the chat that a message to the leaders landed in (replacing the screen that sent it). Each team feature
// keeps its own opener provider, which start-up fills from the chat feature (which owns the chat screen);
// until then the provider gives pushingTeamChatOpener, so a chat still opens, only without its header filled
// in beforehand.
//
//   const TeamChatOpener open = container.read(groupChatOpenerProvider);
//   co_await open(this, TeamChatOpenRequest{.chatId = 42, .title = link.title, .avatarSeedId = 42});
//
// Completes when the navigation step does (a push when its page is popped). UI thread only; the opener made
// by pushingTeamChatOpener must not outlive `container`.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

struct TeamChatOpenRequest {
  qint64 chatId = 0;
  std::optional<QString> title;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeedId;
  // The chat takes the place of the opening screen (narrow window), or the app goes home with it open (wide).
  bool replace = false;

  bool operator==(const TeamChatOpenRequest&) const = default;
};

using TeamChatOpener = std::function<QCoro::Task<>(const QWidget* context, TeamChatOpenRequest request)>;

// Pushes the chat's location beside `context` (in its pane when it has one).
TeamChatOpener pushingTeamChatOpener(foundation::ProviderContainer* container);

}  // namespace halvoren
