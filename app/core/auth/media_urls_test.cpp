#include "app/core/auth/media_urls.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

const MediaUrlBases kBases{QStringLiteral("https://api.h.test"), QStringLiteral("https://cdn.h.test/")};
const std::optional<QString> kNone;

std::optional<QString> t(const char* s) { return QString::fromUtf8(s); }

TEST(MediaUrlsTest, AvatarKeysGiveProxyIdsUrlsAndCacheKeys) {
  struct Case {
    std::optional<QString> key;
    std::optional<QString> proxyId;
    std::optional<QString> thumb96;
    std::optional<QString> original;
  };
  const Case cases[] = {
      {t("avatars/42/a1b2.jpg"), t("user:42:a1b2.jpg"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/thumb-96"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/original")},
      {t(" /avatars/42/a1b2.jpg "), t("user:42:a1b2.jpg"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/thumb-96"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/original")},
      {t("42/a1b2.jpg"), t("user:42:a1b2.jpg"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/thumb-96"),
       t("https://api.h.test/api/v1/media/avatar/user:42:a1b2.jpg/original")},
      {t("avatars/ws/7/logo.png"), t("ws:7:logo.png"),
       t("https://api.h.test/api/v1/media/avatar/ws:7:logo.png/thumb-96"),
       t("https://api.h.test/api/v1/media/avatar/ws:7:logo.png/original")},
      // Two segments are always a user avatar: the proxy test comes before the public-prefix test.
      {t("ideas/cover.jpg"), t("user:ideas:cover.jpg"),
       t("https://api.h.test/api/v1/media/avatar/user:ideas:cover.jpg/thumb-96"),
       t("https://api.h.test/api/v1/media/avatar/user:ideas:cover.jpg/original")},
      {t("showcase/p/cover.jpg"), kNone, t("https://cdn.h.test/showcase/p/cover.jpg/thumb-96.webp"),
       t("https://cdn.h.test/showcase/p/cover.jpg/original")},
      {t("avatars/group/7/logo.png"), kNone, kNone, kNone},
      {t("avatars/42/"), kNone, kNone, kNone},
      {t("https://other.test/chat-media/x/y.jpg"), kNone, kNone, kNone},
      {t("https://other.test/showcase/a/"), kNone, t("https://other.test/showcase/a/thumb-96.webp"),
       t("https://other.test/showcase/a/original")},
      {t("https://other.test/avatars/showcase/a"), kNone,
       t("https://other.test/avatars/showcase/a/thumb-96.webp"),
       t("https://other.test/avatars/showcase/a/original")},
      {t("   "), kNone, kNone, kNone},
      {kNone, kNone, kNone, kNone},
  };
  for (const auto& c : cases) {
    const std::string name = c.key.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(avatarProxyId(c.key), c.proxyId) << name;
    EXPECT_EQ(contactAvatarThumbUrl(c.key, 96, kBases), c.thumb96) << name;
    EXPECT_EQ(avatarOriginalUrl(c.key, kBases), c.original) << name;
    EXPECT_EQ(avatarCacheKey(c.key, 96).has_value(), c.proxyId.has_value()) << name;
  }
  EXPECT_EQ(avatarCacheKey(t("avatars/42/a.jpg"), 0), t("avatar:user:42:a.jpg:0"));
  EXPECT_EQ(avatarOriginalCacheKey(t("avatars/42/a.jpg")), t("avatar:user:42:a.jpg:original"));
}

TEST(MediaUrlsTest, EventMediaKeysAndProxyIds) {
  struct Case {
    std::optional<QString> key;
    std::optional<QString> proxyId;
  };
  const Case cases[] = {
      {t("events/12/34/9f1c-2a.jpg"), t("12:34:9f1c-2a.jpg")},
      {t("/events/012/0/a_b.c"), t("012:0:a_b.c")},
      {t("events/12/x/a.jpg"), kNone},
      {t("events/12/34/a b.jpg"), kNone},
      {t("events/12/34/a/b"), kNone},
      {t("https://h/events/12/34/a.jpg"), kNone},
      {kNone, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eventMediaProxyId(c.key), c.proxyId) << c.key.value_or(QString()).toStdString();
    EXPECT_EQ(isEventMediaKey(c.key), c.proxyId.has_value());
  }
  const auto key = t("events/12/34/9f1c-2a.jpg");
  EXPECT_EQ(eventMediaThumbUrl(key, 320, kBases),
            t("https://api.h.test/api/v1/media/event/12:34:9f1c-2a.jpg/thumb-320"));
  EXPECT_EQ(eventMediaOriginalUrl(key, kBases),
            t("https://api.h.test/api/v1/media/event/12:34:9f1c-2a.jpg/original"));
  EXPECT_EQ(eventMediaCacheKey(key, 320), t("event:12:34:9f1c-2a.jpg:320"));
  EXPECT_EQ(eventMediaOriginalCacheKey(key), t("event:12:34:9f1c-2a.jpg:original"));

  EXPECT_EQ(validEventMediaProxyId(t("  12:34:9f1c-2a.jpg ")), t("12:34:9f1c-2a.jpg"));
  EXPECT_EQ(validEventMediaProxyId(t("12:34")), kNone);
  EXPECT_EQ(validEventMediaProxyId(t("12:34:a:b")), kNone);
  EXPECT_EQ(eventMediaUrlFromProxyId(t(" 1:2:f.pdf "), kBases),
            t("https://api.h.test/api/v1/media/event/1:2:f.pdf/original"));
}

}  // namespace
}  // namespace halvoren
