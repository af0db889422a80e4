// notificationPicture: the picture file a desktop notification of a chat message carries — the sender's
// avatar. In a personal chat that is the other person, whose avatar is the chat's picture; in a group it is
// the author's avatar where the client holds it, else the chat's picture. The file is the avatar cache's
// thumbnail (the size the kit's avatars keep), fetched into the cache when it is not there yet.
//
//   std::optional<QString> file = co_await notificationPicture(activity, sources);   // none: no picture
//
// A notification is never held back long for its picture: after notificationPictureWait the answer is none
// (the fetch goes on and fills the cache for the next one). Never throws. UI thread only.
#pragma once

#include "app/core/auth/media_urls.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/notifications/notification_sources.h"

#include "foundation/async/task.h"

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class CacheManager;

inline constexpr std::chrono::milliseconds notificationPictureWait{1000};

struct NotificationPictureSources {
  std::shared_ptr<CacheManager> avatarCache;  // null: no picture
  std::shared_ptr<foundation::Clock> clock;   // null: no picture
  MediaUrlBases bases;
  AuthorAvatarLookup authorAvatar;  // empty: the chat's picture in a group
};

QCoro::Task<std::optional<QString>> notificationPicture(SurfaceChatActivity activity,
                                                        NotificationPictureSources sources);

}  // namespace halvoren
