// groupChatOpenerProvider: how the groups screens open a chat of the messenger — a group's chat from its row
// (with what the row already knows of it) and the chat that a message to leaders landed in (replacing the
// screen that sent it). Start-up fills it from the chat feature, which owns the chat screen; until then it
// pushes the chat's location, so a chat still opens, only without its header filled in beforehand.
//
//   GroupChatOpener open = container.read(groupChatOpenerProvider);
//   co_await open(this, GroupChatOpenRequest{.chatId = 42, .title = link.title, .avatarSeedId = 42});
//
// Tests override it to see what opens. Completes when the navigation step does (a push when its page is
// popped). UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct GroupChatOpenRequest {
  qint64 chatId = 0;
  std::optional<QString> title;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeedId;
  // The chat takes the place of the opening screen (narrow window), or the app goes home with it open (wide).
  bool replace = false;

  bool operator==(const GroupChatOpenRequest&) const = default;
};

using GroupChatOpener = std::function<QCoro::Task<>(const QWidget* context, GroupChatOpenRequest request)>;

extern const foundation::Provider<GroupChatOpener> groupChatOpenerProvider;

}  // namespace halvoren
