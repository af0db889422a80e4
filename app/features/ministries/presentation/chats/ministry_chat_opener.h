// ministryChatOpenerProvider: how the ministry screens open a chat of the messenger, with what a chat row
// already knows of it (title, picture, colour seed) filling the chat's header until the chat loads. Start-up
// fills it from the chat feature, which owns the chat screen; until then it pushes the chat's location, so a
// chat still opens, only without its header filled in beforehand.
//
//   MinistryChatOpener open = container.read(ministryChatOpenerProvider);
//   co_await open(this, MinistryChatOpenRequest{.chatId = 42, .title = link.title, .avatarSeedId = 42});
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

struct MinistryChatOpenRequest {
  qint64 chatId = 0;
  std::optional<QString> title;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeedId;
  // The chat takes the place of the opening screen (narrow window), or the app goes home with it open (wide).
  bool replace = false;

  bool operator==(const MinistryChatOpenRequest&) const = default;
};

using MinistryChatOpener =
    std::function<QCoro::Task<>(const QWidget* context, MinistryChatOpenRequest request)>;

extern const foundation::Provider<MinistryChatOpener> ministryChatOpenerProvider;

}  // namespace halvoren
