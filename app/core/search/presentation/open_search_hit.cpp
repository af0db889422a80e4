#include "app/core/search/presentation/open_search_hit.h"

#include "app/core/navigation/app_router.h"
#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/search/sources/people_search_source.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/l10n/search_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// A contact that is no longer stored locally still opens, built from what the item remembers.
ContactEntity placeholderContact(const RecentSearchEntity& entity) {
  ContactEntity row;
  row.localKey = entity.id;
  const QString title = entity.title.trimmed();
  const qsizetype space = title.indexOf(u' ');
  row.firstName = space < 0 ? title : title.left(space);
  if (space >= 0) row.lastName = title.mid(space + 1).trimmed();
  row.avatarUrl = entity.avatarUrl;
  row.source = u"MANUAL"_s;
  row.isFavorite = false;
  row.isWorkspaceMember = false;
  row.isGuest = false;
  return row;
}

}  // namespace

QCoro::Task<> openSearchHit(foundation::ProviderContainer& container, QWidget* context, SearchHit hit) {
  QPointer<QWidget> view(context);
  if (hit.scope == SearchScope::songs) {
    if (const SearchSongResolver resolve = container.read(searchSongResolverProvider)) {
      std::optional<std::any> song;
      try {
        song = co_await resolve(hit.id);
      } catch (...) {
      }
      if (!view) co_return;
      if (!song) {
        showAppToast(view, SearchStrings::of(view).searchSongLoadFailed());
        co_return;
      }
      hit.extra = std::move(*song);
    }
  }
  container.read(recentSearchControllerProvider.notifier())->rememberHit(hit);
  container.read(appSearchControllerProvider.notifier())->clear();
  const auto mount = container.read(searchFieldMountControllerProvider.notifier());
  if (mount->state() != SearchFieldMount::none) mount->release(mount->state());
  if (hit.scope == SearchScope::contacts || hit.scope == SearchScope::people) {
    if (const SearchPersonOpener open = container.read(searchPersonOpenerProvider); open && open(view, hit))
      co_return;
  }
  const auto router = container.read(appRouterProvider);
  foundation::spawn(router->push(hit.route, hit.extra), u"[Search]"_s);
}

QCoro::Task<std::any> resolveRecentSearchExtra(foundation::ProviderContainer& container,
                                               RecentSearchEntity entity) {
  switch (entity.scope) {
    case SearchScope::contacts: {
      std::optional<ContactEntity> row;
      try {
        const auto dao = container.read(contactsDaoProvider);
        row = co_await dao->rowByLocalKey(entity.id);
      } catch (...) {
      }
      co_return std::any(row ? *row : placeholderContact(entity));
    }
    case SearchScope::people: {
      bool ok = false;
      const qint64 userId = entity.id.toLongLong(&ok);
      co_return std::any(
          SearchPersonExtra{ok ? userId : 0, entity.title, std::nullopt, entity.avatarUrl, entity.subtitle});
    }
    case SearchScope::songs:
      co_return std::any(SearchRemoteSongExtra{entity.id, entity.title, QString()});
    default:
      co_return std::any();
  }
}

QCoro::Task<> openRecentSearchEntity(foundation::ProviderContainer& container, QWidget* context,
                                     RecentSearchEntity entity) {
  QPointer<QWidget> view(context);
  std::any extra = co_await resolveRecentSearchExtra(container, entity);
  if (!view) co_return;
  co_await openSearchHit(container, view, entity.toHit(std::move(extra)));
}

const foundation::Provider<SearchSongResolver> searchSongResolverProvider =
    foundation::Provider<SearchSongResolver>::keepAlive(
        QStringLiteral("searchSongResolverProvider"), [](foundation::Ref&) { return SearchSongResolver(); });

const foundation::Provider<SearchPersonOpener> searchPersonOpenerProvider =
    foundation::Provider<SearchPersonOpener>::keepAlive(
        QStringLiteral("searchPersonOpenerProvider"), [](foundation::Ref&) { return SearchPersonOpener(); });

}  // namespace halvoren
