#include "app/core/search/recent/recent_search_entity.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

std::optional<QString> stringAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

RecentSearchEntity RecentSearchEntity::fromHit(const SearchHit& hit) {
  return RecentSearchEntity{hit.scope,     hit.id,    hit.title,           hit.subtitle,
                            hit.avatarUrl, hit.route, hit.subtitleComposed};
}

SearchHit RecentSearchEntity::toHit(std::any extra) const {
  return SearchHit{scope, id, title, subtitle, avatarUrl, route, std::move(extra), subtitleComposed};
}

Json RecentSearchEntity::toJson() const {
  Json object = Json::object();
  object["s"] = searchScopeName(scope).toStdString();
  object["i"] = id.toStdString();
  object["t"] = title.toStdString();
  if (subtitle) object["b"] = subtitle->toStdString();
  if (subtitleComposed) object["c"] = true;
  if (avatarUrl) object["a"] = avatarUrl->toStdString();
  object["r"] = route.toStdString();
  return object;
}

std::optional<RecentSearchEntity> RecentSearchEntity::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto scopeName = stringAt(value, "s");
  const auto id = stringAt(value, "i");
  const auto title = stringAt(value, "t");
  const auto route = stringAt(value, "r");
  if (!scopeName || !id || !title || !route) return std::nullopt;
  const auto scope = searchScopeFromName(*scopeName);
  if (!scope) return std::nullopt;
  const auto composed = value.find("c");
  return RecentSearchEntity{*scope,
                            *id,
                            *title,
                            stringAt(value, "b"),
                            stringAt(value, "a"),
                            *route,
                            composed != value.end() && composed->is_boolean() && composed->get<bool>()};
}

QString RecentSearchEntity::debugText() const {
  return u"RecentSearchEntity("_s + searchScopeName(scope) + u"#"_s + id + u", "_s + title + u")"_s;
}

}  // namespace halvoren
