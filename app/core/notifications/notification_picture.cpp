#include "app/core/notifications/notification_picture.h"

#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/async/clock.h"
#include "foundation/async/with_timeout.h"

namespace halvoren {
namespace {

// The avatar key of the sender's picture, or none.
QCoro::Task<std::optional<QString>> senderAvatarKey(const SurfaceChatActivity& activity,
                                                    const AuthorAvatarLookup& authorAvatar) {
  // A personal chat's seed is the other person, whose avatar the chat's picture is.
  const bool personalChatOfSender = activity.senderId && activity.avatarSeed == activity.senderId;
  if (!personalChatOfSender && activity.senderId && authorAvatar) {
    std::optional<QString> author = co_await authorAvatar(activity.chatId, *activity.senderId);
    if (author && !author->isEmpty()) co_return author;
  }
  co_return activity.avatarUrl;
}

QCoro::Task<std::optional<QString>> findPicture(SurfaceChatActivity activity,
                                                NotificationPictureSources sources) {
  const std::optional<QString> key = co_await senderAvatarKey(activity, sources.authorAvatar);
  const std::optional<QString> url = contactAvatarThumbUrl(key, defaultAvatarThumbSize, sources.bases);
  const std::optional<QString> cacheKey = avatarCacheKey(key, defaultAvatarThumbSize);
  if (!url || !cacheKey) co_return std::nullopt;
  co_return co_await sources.avatarCache->getSingleFile(*url, *cacheKey);
}

}  // namespace

QCoro::Task<std::optional<QString>> notificationPicture(SurfaceChatActivity activity,
                                                        NotificationPictureSources sources) {
  if (!sources.avatarCache || !sources.clock) co_return std::nullopt;
  auto clock = sources.clock;
  std::optional<QString> picture;
  try {
    picture =
        co_await foundation::withTimeout(*clock, findPicture(std::move(activity), std::move(sources)),
                                         notificationPictureWait, [] { return std::optional<QString>(); });
  } catch (...) {
    // A failed fetch leaves the notification with the application's icon.
  }
  co_return picture;
}

}  // namespace halvoren
