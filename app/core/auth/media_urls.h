// Media URL helpers: turn a stored image key into the URL to fetch at a pixel size and the media-cache key,
// and tell private images from public ones.
//
// Private images (avatars, event media) are served by the REST host's media proxy and need the media bearer;
// public ones (showcase, ideas, downloads) by the content-delivery host, which also offers thumbnails. Every
// function is pure and never fails: a key that cannot be placed gives none, and the caller shows a
// placeholder.
//
//   MediaUrlBases bases{env.restBaseUrl, env.contentBaseUrl};
//   contactAvatarThumbUrl(u"avatars/42/a.jpg"_s, 96, bases);   // REST +
//   "/api/v1/media/avatar/user:42:a.jpg/thumb-96" avatarCacheKey(u"avatars/42/a.jpg"_s, 96); //
//   "avatar:user:42:a.jpg:96"
//
// The bases are the environment's REST and content-delivery base URLs (a trailing "/" is ignored). Any
// thread.
#pragma once
#include <QtCore/QString>
#include <optional>

namespace halvoren {

struct MediaUrlBases {
  QString restBaseUrl;
  QString contentBaseUrl;
};

using OptionalText = std::optional<QString>;

// The server thumbnail an avatar asks for unless it needs a larger one; every avatar keeps this size too.
inline constexpr int defaultAvatarThumbSize = 96;

OptionalText avatarProxyId(const OptionalText& key);
OptionalText avatarCacheKey(const OptionalText& key, int size);
OptionalText avatarOriginalCacheKey(const OptionalText& key);
OptionalText contactAvatarThumbUrl(const OptionalText& key, int size, const MediaUrlBases& bases);
OptionalText avatarOriginalUrl(const OptionalText& key, const MediaUrlBases& bases);

OptionalText eventMediaProxyId(const OptionalText& key);
bool isEventMediaKey(const OptionalText& key);
OptionalText eventMediaCacheKey(const OptionalText& key, int size);
OptionalText eventMediaOriginalCacheKey(const OptionalText& key);
OptionalText eventMediaThumbUrl(const OptionalText& key, int size, const MediaUrlBases& bases);
OptionalText eventMediaOriginalUrl(const OptionalText& key, const MediaUrlBases& bases);
OptionalText validEventMediaProxyId(const OptionalText& proxyId);
OptionalText eventMediaUrlFromProxyId(const OptionalText& proxyId, const MediaUrlBases& bases);

}  // namespace halvoren
