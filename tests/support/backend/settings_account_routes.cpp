#include "tests/support/backend/settings_account_routes.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr auto kGracePeriod = std::chrono::hours(24 * 30);

}  // namespace

QList<SettingsAccountRoutes::Session>& SettingsAccountRoutes::sessionsOf(qint64 userId) {
  auto it = sessions_.find(userId);
  if (it != sessions_.end()) return *it;
  // Every user starts signed in here and on two other devices.
  const foundation::DateTime now = state_.clock.now();
  const qint64 base = userId * 100;
  QList<Session> seeded{
      {base + 1, u"Halvoren Desktop"_s, u"DESKTOP"_s, u"Moscow"_s, now, true},
      {base + 2, u"Pixel 8"_s, u"ANDROID"_s, u"Kazan"_s, now - std::chrono::hours(26), false},
      {base + 3, u"Chrome on Windows"_s, u"WEB"_s, std::nullopt, now - std::chrono::hours(24 * 9 + 3),
       false}};
  return *sessions_.insert(userId, seeded);
}

void SettingsAccountRoutes::setBanner(const QString& slug, std::optional<Json> banner) {
  banners_.insert(slug, std::move(banner));
}

std::optional<BackendReply> SettingsAccountRoutes::publicRoute(const BackendRequest& request) {
  if (request.method == u"GET" && request.path == u"/api/v1/public/support/platform")
    return state_.ok(Json{{"platformContributionEnabled", platformContribution_}});
  return std::nullopt;
}

std::optional<BackendReply> SettingsAccountRoutes::route(const BackendCall& call) {
  if (call.match("GET", "auth/sessions")) {
    Json items = Json::array();
    for (const Session& s : sessionsOf(call.userId())) {
      Json item{{"id", s.id},
                {"deviceName", wireText(s.deviceName)},
                {"platform", wireText(s.platform)},
                {"lastActiveAt", wireTime(s.lastActiveAt)},
                {"isCurrent", s.isCurrent}};
      if (s.city) item["city"] = wireText(*s.city);
      items.push_back(item);
    }
    return state_.ok(items);
  }
  if (auto a = call.match("DELETE", "auth/sessions/#")) {
    QList<Session>& mine = sessionsOf(call.userId());
    const qint64 id = a->id(0);
    for (qsizetype i = 0; i < mine.size(); ++i) {
      if (mine[i].id != id) continue;
      if (mine[i].isCurrent)
        return state_.fail(400, u"REQUEST.INVALID"_s, u"Use logout to end the current session"_s);
      mine.removeAt(i);
      return state_.ok(nullptr);
    }
    return state_.fail(404, u"AUTH.SESSION_NOT_FOUND"_s, u"Session not found"_s);
  }
  if (call.match("DELETE", "users/me")) return deleteAccount(call);
  if (call.match("POST", "users/me/restore")) {
    if (!deletedAt_.contains(call.userId()))
      return state_.fail(404, u"USER.NOT_IN_GRACE_PERIOD"_s, u"The account is not awaiting deletion"_s);
    deletedAt_.remove(call.userId());
    return state_.ok(issueTokens_(call.userId(), call.workspaceId()));
  }
  if (auto a = call.match("GET", "workspaces/*/billing/banner")) return banner(a->text(0));
  if (call.match("POST", "app-ratings")) {
    const Json body = call.body().value_or(Json::object());
    const std::optional<qint64> rating = jsonInt(body, "rating");
    if (!rating || *rating < 1 || *rating > 5)
      return state_.fail(400, u"REQUEST.INVALID"_s, u"rating must be 1 to 5"_s);
    Json entry{{"userId", call.userId()}, {"rating", *rating}};
    if (const std::optional<QString> comment = jsonText(body, "comment"))
      entry["comment"] = wireText(*comment);
    ratings_.push_back(entry);
    return state_.ok(nullptr);
  }
  return std::nullopt;
}

BackendReply SettingsAccountRoutes::deleteAccount(const BackendCall& call) {
  const qint64 user = call.userId();
  if (deletedAt_.contains(user))
    return state_.fail(403, u"AUTH.ACCOUNT_DELETED"_s, u"The account is deleted"_s);
  // The body is the JSON text null, or {"password": …}.
  const std::optional<Json> body = call.body();
  const std::optional<QString> given = body ? jsonText(*body, "password") : std::nullopt;
  if (const auto it = passwords_.constFind(user); it != passwords_.cend()) {
    if (!given) return state_.fail(403, u"AUTH.PASSWORD_REQUIRED"_s, u"Enter the account's password"_s);
    if (*given != *it) return state_.fail(403, u"AUTH.PASSWORD_REQUIRED"_s, u"Wrong password"_s);
  }
  const foundation::DateTime now = state_.clock.now();
  deletedAt_.insert(user, now);
  return state_.ok(Json{{"deletedAt", wireTime(now)}, {"hardDeleteAt", wireTime(now + kGracePeriod)}});
}

BackendReply SettingsAccountRoutes::banner(const QString& slug) const {
  if (const auto it = banners_.constFind(slug); it != banners_.cend())
    return state_.ok(it->has_value() ? **it : Json(nullptr));
  const bool known = std::any_of(state_.workspaces.begin(), state_.workspaces.end(),
                                 [&](const BackendWorkspace& w) { return w.slug == slug; });
  if (!known) return state_.fail(404, u"WORKSPACE.NOT_FOUND"_s, u"Workspace not found"_s);
  return state_.ok(Json{{"status", "TRIAL"},
                        {"audience", "ADMINS"},
                        {"title", "Your trial ends in 5 days"},
                        {"text", "Choose a plan to keep chats, tasks and events for the whole church."},
                        {"payUrl", "https://halvoren.app/billing/" + slug.toStdString() + "/pay"},
                        {"adminUrl", "https://admin.halvoren.app/" + slug.toStdString() + "/billing"},
                        {"supportUrl", "https://halvoren.app/support"}});
}

std::optional<Json> SettingsAccountRoutes::inspect(const QString& what) const {
  const QStringList words = what.split(u' ');
  if (words.value(0) == u"ratings") return ratings_;
  if (words.size() == 2 && words[0] == u"deleted") return deletedAt_.contains(words[1].toLongLong());
  if (words.size() == 2 && words[0] == u"sessions") {
    Json ids = Json::array();
    for (const Session& s : sessions_.value(words[1].toLongLong())) ids.push_back(s.id);
    return ids;
  }
  return std::nullopt;
}

}  // namespace halvoren::testing
