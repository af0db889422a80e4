// Sending a song set's link to a chat: the heading and the link as the prefilled text of the chat the user
// picks. The chat part (the target sheet with the saved-messages chat first, opening the picked chat with the
// text in its composer) is the chat feature's; the app's wiring gives it through songSetChatSharerProvider.
//
//   co_await shareSongSetToChat(container, this, set, u"grace-church"_s);
//
// Without a chat sharer nothing is sent and the set screen shows no share button. UI thread only.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// Opens the chat target sheet titled `sheetTitle` and, when a chat is picked and `context` still exists,
// that chat with `message` in its composer.
using SongSetChatSharer =
    std::function<QCoro::Task<>(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                QString sheetTitle, QString message)>;
// Empty until the app's wiring fills it.
extern const foundation::Provider<SongSetChatSharer> songSetChatSharerProvider;

QCoro::Task<> shareSongSetToChat(foundation::ProviderContainer& container, QPointer<QWidget> context,
                                 SongSet set, QString workspaceSlug);

}  // namespace halvoren
