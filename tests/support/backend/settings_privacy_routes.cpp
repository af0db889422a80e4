#include "tests/support/backend/settings_privacy_routes.h"

#include <QtCore/QDateTime>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

Json defaultPrivacy() {
  return Json{{"searchableByUsername", true},     {"searchableByName", true},
              {"searchableByPhone", false},       {"phoneSearchTooltipSeen", false},
              {"presenceVisibility", "CONTACTS"}, {"birthYearVisible", true},
              {"middleNameVisible", true},        {"showPhoneToComembers", false}};
}

Json wireSubscription(const SettingsPrivacyRoutes::Subscription& s) {
  return Json{{"processId", s.processId},
              {"processName", s.processName.toStdString()},
              {"muted", s.muted},
              {"firstNotifiedAt", wireTime(s.firstNotifiedAt)}};
}

foundation::DateTime demoDay(int year, int month, int day) {
  return foundation::DateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(9, 30), Qt::UTC));
}

}  // namespace

foundation::Json& SettingsPrivacyRoutes::privacyOf(qint64 userId) {
  auto it = privacy_.find(userId);
  if (it == privacy_.end()) it = privacy_.insert(userId, defaultPrivacy());
  return *it;
}

QList<SettingsPrivacyRoutes::Subscription>& SettingsPrivacyRoutes::subscriptionsOf(qint64 userId) {
  auto it = subscriptions_.find(userId);
  if (it == subscriptions_.end()) {
    it = subscriptions_.insert(
        userId, {
                    {301, u"Welcome for new guests"_s, false, demoDay(2025, 3, 5)},
                    {302, u"Sunday service reminder"_s, false, demoDay(2025, 4, 12)},
                    {303, u"Напоминание о встрече домашней группы"_s, true, demoDay(2025, 6, 1)},
                    {304, u"Volunteer schedule"_s, false, demoDay(2025, 9, 20)},
                });
  }
  return *it;
}

std::optional<BackendReply> SettingsPrivacyRoutes::route(const BackendCall& call) {
  if (call.match("GET", "user/privacy")) return state_.ok(privacyOf(call.userId()));
  if (call.match("PATCH", "user/privacy")) return patchPrivacy(call);
  if (call.match("GET", "workflow/notifications/subscriptions")) {
    Json items = Json::array();
    for (const Subscription& s : subscriptionsOf(call.userId())) items.push_back(wireSubscription(s));
    return state_.ok(items);
  }
  if (auto a = call.match("PATCH", "workflow/notifications/subscriptions/#"))
    return patchSubscription(call, a->id(0));
  return std::nullopt;
}

BackendReply SettingsPrivacyRoutes::patchPrivacy(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  Json next = privacyOf(call.userId());
  for (auto it = body->begin(); it != body->end(); ++it) {
    if (!next.contains(it.key())) continue;
    const bool isText = it.key() == "presenceVisibility";
    if (isText ? !it->is_string() : !it->is_boolean())
      return state_.fail(400, u"REQUEST.INVALID"_s,
                         QString::fromStdString(it.key()) + u" has the wrong type"_s);
    if (isText && *it != "ALL" && *it != "CONTACTS" && *it != "NOBODY")
      return state_.fail(400, u"REQUEST.INVALID"_s, u"presenceVisibility is not known"_s);
    next[it.key()] = *it;
  }
  privacyOf(call.userId()) = next;
  return state_.ok(next);
}

BackendReply SettingsPrivacyRoutes::patchSubscription(const BackendCall& call, qint64 processId) {
  const std::optional<Json> body = call.body();
  const std::optional<bool> muted = body ? jsonBool(*body, "muted") : std::nullopt;
  if (!muted) return state_.fail(400, u"REQUEST.INVALID"_s, u"muted is required"_s);
  for (Subscription& s : subscriptionsOf(call.userId())) {
    if (s.processId != processId) continue;
    s.muted = *muted;
    return state_.ok(wireSubscription(s));
  }
  return state_.fail(404, u"WORKFLOW.PROCESS_NOT_FOUND"_s, u"The process does not write to you"_s);
}

}  // namespace halvoren::testing
