// SubscriptionBanner: what the server says about a workspace's subscription: a title and a text, the state
// word, who is to see it, and up to three links. Built only from the reply's payload.
//
//   std::optional<SubscriptionBanner> banner = SubscriptionBanner::fromPayload(body["data"]);
//   banner->dismissKey(u"grace"_s);                     // "grace:?:all" for a banner without a status
//
// A payload that is no object, or whose title or text is missing or no text, gives none; a link or status of
// another type than text counts as absent; the audience is admins for "ADMINS", all for "ALL" and none for
// anything else (lower case included). Values; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SubscriptionBannerAudience { admins, all, none };

QString subscriptionBannerAudienceName(SubscriptionBannerAudience audience);

struct SubscriptionBanner {
  std::optional<QString> status;
  SubscriptionBannerAudience audience = SubscriptionBannerAudience::none;
  QString title;
  QString text;
  std::optional<QString> payUrl;
  std::optional<QString> adminUrl;
  std::optional<QString> supportUrl;

  static std::optional<SubscriptionBanner> fromPayload(const foundation::Json& payload);
  // The workspace slug, ":", the status or "?", ":", the audience's name.
  QString dismissKey(const QString& workspaceSlug) const;

  bool operator==(const SubscriptionBanner&) const = default;
};

}  // namespace halvoren
