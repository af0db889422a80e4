#include "app/core/search/sources/gateway_search_source.h"

#include "app/core/navigation/app_routes.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GatewaySearchSource::GatewaySearchSource(SearchScope scope, std::shared_ptr<GlobalSearchGateway> gateway,
                                         HitsOf hitsOf)
    : scope_(scope), gateway_(std::move(gateway)), hitsOf_(std::move(hitsOf)) {}

QCoro::Task<QList<SearchHit>> GatewaySearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  const auto gateway = gateway_;
  const HitsOf hitsOf = hitsOf_;
  const GlobalSearchResponse answer = co_await gateway->search(query);
  co_return hitsOf(answer);
}

std::shared_ptr<SearchSource> groupsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<GatewaySearchSource>(SearchScope::smallGroups, std::move(gateway),
                                               [](const GlobalSearchResponse& r) {
                                                 QList<SearchHit> hits;
                                                 for (const auto& g : r.groups)
                                                   hits.append({SearchScope::smallGroups,
                                                                QString::number(g.id),
                                                                g.name,
                                                                g.districtName,
                                                                std::nullopt,
                                                                AppRoutes::groupDetailPath(g.id),
                                                                {}});
                                                 return hits;
                                               });
}

std::shared_ptr<SearchSource> ministriesGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<GatewaySearchSource>(SearchScope::ministries, std::move(gateway),
                                               [](const GlobalSearchResponse& r) {
                                                 QList<SearchHit> hits;
                                                 for (const auto& m : r.ministries)
                                                   hits.append({SearchScope::ministries,
                                                                QString::number(m.id),
                                                                m.name,
                                                                m.parentName,
                                                                std::nullopt,
                                                                AppRoutes::ministryDetailPath(m.id),
                                                                {}});
                                                 return hits;
                                               });
}

std::shared_ptr<SearchSource> songsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<
      GatewaySearchSource>(SearchScope::songs, std::move(gateway), [](const GlobalSearchResponse& r) {
    QList<SearchHit> hits;
    for (const auto& s : r.songs) {
      SearchRemoteSongExtra extra{s.slug, s.title, s.authors.value_or(QString()).trimmed()};
      hits.append({SearchScope::songs, s.slug, s.title, s.authors, std::nullopt, u"/songs/detail"_s, extra});
    }
    return hits;
  });
}

std::shared_ptr<SearchSource> eventsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<GatewaySearchSource>(SearchScope::events, std::move(gateway),
                                               [](const GlobalSearchResponse& r) {
                                                 QList<SearchHit> hits;
                                                 for (const auto& e : r.events)
                                                   hits.append({SearchScope::events,
                                                                QString::number(e.id),
                                                                e.title,
                                                                e.venue,
                                                                std::nullopt,
                                                                AppRoutes::eventPagePath(e.id),
                                                                {}});
                                                 return hits;
                                               });
}

std::shared_ptr<SearchSource> formsGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<GatewaySearchSource>(SearchScope::forms, std::move(gateway),
                                               [](const GlobalSearchResponse& r) {
                                                 QList<SearchHit> hits;
                                                 for (const auto& f : r.forms)
                                                   hits.append({SearchScope::forms,
                                                                QString::number(f.id),
                                                                f.title,
                                                                std::nullopt,
                                                                std::nullopt,
                                                                AppRoutes::formFillPath(f.id),
                                                                {}});
                                                 return hits;
                                               });
}

std::shared_ptr<SearchSource> ideasGlobalSearchSource(std::shared_ptr<GlobalSearchGateway> gateway) {
  return std::make_shared<GatewaySearchSource>(SearchScope::ideas, std::move(gateway),
                                               [](const GlobalSearchResponse& r) {
                                                 QList<SearchHit> hits;
                                                 for (const auto& i : r.ideas)
                                                   hits.append({SearchScope::ideas,
                                                                QString::number(i.id),
                                                                i.title,
                                                                std::nullopt,
                                                                std::nullopt,
                                                                AppRoutes::boardItemDetailPath(i.id),
                                                                {}});
                                                 return hits;
                                               });
}

}  // namespace halvoren
