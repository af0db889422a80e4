#include "app/core/search/recent/recent_search_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include <QtCore/QSet>

namespace halvoren {

using foundation::Json;

namespace {

// The stored value as a JSON array, or an empty array when it is absent, empty, malformed or not an array.
Json arrayOf(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return Json::array();
  try {
    Json parsed = foundation::parseJson(text->toUtf8());
    if (parsed.is_array()) return parsed;
  } catch (const std::exception&) {
  }
  return Json::array();
}

std::optional<QString> valueOf(const QMap<QString, QString>& values, const QString& key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return *it;
}

}  // namespace

QStringList RecentSearchStore::decodeQueries(const std::optional<QString>& text) {
  QStringList queries;
  for (const Json& element : arrayOf(text)) {
    if (!element.is_string()) continue;
    const QString query = QString::fromStdString(element.get<std::string>());
    if (!query.trimmed().isEmpty()) queries.append(query);
  }
  return queries;
}

QList<RecentSearchEntity> RecentSearchStore::decodeEntities(const std::optional<QString>& text) {
  QList<RecentSearchEntity> entities;
  for (const Json& element : arrayOf(text)) {
    if (auto entity = RecentSearchEntity::fromJson(element)) entities.append(std::move(*entity));
  }
  return entities;
}

QCoro::Task<RecentSearchState> RecentSearchStore::read() {
  QSet<QString> keys;
  keys.insert(kQueriesKey);
  keys.insert(kEntitiesKey);
  const auto kv = kv_;
  const QMap<QString, QString> values = co_await kv->getMany(std::move(keys));
  RecentSearchState state;
  state.queries = decodeQueries(valueOf(values, kQueriesKey));
  state.entities = decodeEntities(valueOf(values, kEntitiesKey));
  co_return state;
}

QCoro::Task<> RecentSearchStore::writeQueries(QStringList queries) {
  Json array = Json::array();
  for (const QString& query : queries) array.push_back(query.toStdString());
  co_await kv_->setString(kQueriesKey, QString::fromUtf8(foundation::dumpJson(array)));
}

QCoro::Task<> RecentSearchStore::writeEntities(QList<RecentSearchEntity> entities) {
  Json array = Json::array();
  for (const RecentSearchEntity& entity : entities) array.push_back(entity.toJson());
  co_await kv_->setString(kEntitiesKey, QString::fromUtf8(foundation::dumpJson(array)));
}

QCoro::Task<> RecentSearchStore::clear() {
  co_await kv_->remove(kQueriesKey);
  co_await kv_->remove(kEntitiesKey);
}

std::shared_ptr<RecentSearchStore> recentSearchStore(foundation::Ref& ref) {
  return std::make_shared<RecentSearchStore>(ref.watch(kvDaoProvider));
}

const foundation::Provider<std::shared_ptr<RecentSearchStore>> recentSearchStoreProvider =
    foundation::Provider<std::shared_ptr<RecentSearchStore>>::keepAlive(
        QStringLiteral("recentSearchStoreProvider"),
        [](foundation::Ref& ref) { return recentSearchStore(ref); });

}  // namespace halvoren
