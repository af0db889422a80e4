#include "app/features/giving/domain/subscription_banner.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

std::optional<QString> textAt(const foundation::Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return foundation::jsonString(*it);
}

}  // namespace

QString subscriptionBannerAudienceName(SubscriptionBannerAudience audience) {
  switch (audience) {
    case SubscriptionBannerAudience::admins:
      return u"admins"_s;
    case SubscriptionBannerAudience::all:
      return u"all"_s;
    case SubscriptionBannerAudience::none:
      break;
  }
  return u"none"_s;
}

std::optional<SubscriptionBanner> SubscriptionBanner::fromPayload(const foundation::Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const std::optional<QString> title = textAt(payload, "title");
  const std::optional<QString> text = textAt(payload, "text");
  if (!title || !text) return std::nullopt;
  SubscriptionBanner banner;
  banner.title = *title;
  banner.text = *text;
  banner.status = textAt(payload, "status");
  banner.payUrl = textAt(payload, "payUrl");
  banner.adminUrl = textAt(payload, "adminUrl");
  banner.supportUrl = textAt(payload, "supportUrl");
  const std::optional<QString> audience = textAt(payload, "audience");
  if (audience == u"ADMINS"_s)
    banner.audience = SubscriptionBannerAudience::admins;
  else if (audience == u"ALL"_s)
    banner.audience = SubscriptionBannerAudience::all;
  return banner;
}

QString SubscriptionBanner::dismissKey(const QString& workspaceSlug) const {
  return workspaceSlug + u":"_s + status.value_or(u"?"_s) + u":"_s + subscriptionBannerAudienceName(audience);
}

}  // namespace halvoren
