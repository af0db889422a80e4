// archiveListRefreshProvider: asks the main chats list for a silent refresh, so that a chat taken out of
// the archive shows up there at once. Does nothing until start-up joins it to the chats list.
//
//   container.read(archiveListRefreshProvider)();
//
// Keep-alive; UI thread only. The function must not throw.
#pragma once

#include "foundation/di/provider.h"

#include <functional>

namespace halvoren {

using ArchiveListRefresh = std::function<void()>;

extern const foundation::Provider<ArchiveListRefresh> archiveListRefreshProvider;

}  // namespace halvoren
