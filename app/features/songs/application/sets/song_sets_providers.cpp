#include "app/features/songs/application/sets/song_sets_providers.h"

#include "app/features/songs/data/song_sets_repository.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/stream.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The cache's sets once the cache is the workspace's: another workspace's sets never show. The forwarding
// subscription ends with the provider's build.
foundation::Stream<QList<SongSet>> songSetsAfterOwnership(foundation::Ref& ref,
                                                          std::shared_ptr<SongSetsRepository> repository,
                                                          std::optional<QString> workspaceId) {
  auto controller = foundation::StreamController<QList<SongSet>>::single();
  auto upstream = std::make_shared<foundation::Subscription>();
  auto ended = std::make_shared<bool>(false);
  ref.onDispose([upstream, ended] {
    *ended = true;
    upstream->cancel();
  });
  foundation::spawn(
      [repository, workspaceId, upstream, ended, controller]() mutable -> QCoro::Task<> {
        std::exception_ptr failure;
        if (workspaceId) {
          try {
            co_await repository->ensureWorkspaceOwnership(*workspaceId);
          } catch (...) {
            failure = std::current_exception();
          }
        }
        if (*ended) co_return;
        if (failure) {
          controller.addError(failure);
          co_return;
        }
        *upstream = repository->watchSets().listen(
            [controller](const QList<SongSet>& sets) mutable { controller.add(sets); },
            [controller](std::exception_ptr error) mutable { controller.addError(error); });
      },
      u"[SongSets]"_s);
  return controller.stream();
}

// A stream that gives `value` once, to its one listener.
template <typename T>
foundation::Stream<T> songSetsOnce(T value) {
  auto controller = foundation::StreamController<T>::single();
  controller.add(std::move(value));
  return controller.stream();
}

std::optional<QString> songSetsWorkspaceOf(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  return state.workspaceId();
}

}  // namespace

const foundation::StreamProvider<QList<SongSet>> songSetsProvider =
    foundation::StreamProvider<QList<SongSet>>::keepAlive(u"songSetsProvider"_s, [](foundation::Ref& ref) {
      const AuthState state = ref.watch(authStateControllerProvider);
      return songSetsAfterOwnership(ref, ref.watch(songSetsRepositoryProvider), songSetsWorkspaceOf(state));
    });

std::optional<QString> memberDisplayName(const QString& firstName, const std::optional<QString>& lastName) {
  QStringList parts;
  const QString first = firstName.trimmed();
  const QString last = lastName ? lastName->trimmed() : QString();
  if (!first.isEmpty()) parts.append(first);
  if (!last.isEmpty()) parts.append(last);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u' ');
}

const foundation::StreamProvider<QHash<qint64, QString>> songSetAuthorNamesProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::keepAlive(
        u"songSetAuthorNamesProvider"_s,
        [](foundation::Ref& ref) -> foundation::Stream<QHash<qint64, QString>> {
          const AuthState state = ref.watch(authStateControllerProvider);
          const std::optional<QString> workspaceId = songSetsWorkspaceOf(state);
          if (!workspaceId) return songSetsOnce(QHash<qint64, QString>());
          return ref.watch(workspaceMembersDaoProvider)
              ->watchWorkspace(*workspaceId)
              .map([](const QList<WorkspaceMemberEntity>& members) {
                QHash<qint64, QString> names;
                for (const WorkspaceMemberEntity& m : members) {
                  if (const std::optional<QString> name = memberDisplayName(m.firstName, m.lastName))
                    names.insert(m.userId, *name);
                }
                return names;
              });
        });

const foundation::NotifierProvider<SongSetsScope> songSetsScopeProvider =
    foundation::NotifierProvider<SongSetsScope>::autoDispose(u"songSetsScopeProvider"_s);

QList<SongSet> visibleSongSets(const QList<SongSet>& sets, SongSetScope scope, const QString& query,
                               const QHash<qint64, QString>* authorNames) {
  const QString needle = query.trimmed().toLower();
  QList<SongSet> visible;
  for (const SongSet& set : sets) {
    if (scope == SongSetScope::mine && !set.mine) continue;
    if (scope == SongSetScope::shared && !set.isShared()) continue;
    if (!needle.isEmpty() && !set.title.toLower().contains(needle)) continue;
    SongSet shown = set;
    shown.authorName = std::nullopt;
    if (authorNames && set.createdBy) {
      const auto it = authorNames->constFind(*set.createdBy);
      if (it != authorNames->constEnd()) shown.authorName = *it;
    }
    visible.append(std::move(shown));
  }
  return visible;
}

const foundation::Family<foundation::Provider<foundation::AsyncValue<QList<SongSet>>>, QString>
    visibleSongSetsProvider =
        foundation::Family<foundation::Provider<foundation::AsyncValue<QList<SongSet>>>,
                           QString>::autoDispose(u"visibleSongSetsProvider"_s, [](foundation::Ref& ref,
                                                                                  const QString& query) {
          const SongSetScope scope = ref.watch(songSetsScopeProvider);
          const foundation::AsyncValue<QHash<qint64, QString>> names = ref.watch(songSetAuthorNamesProvider);
          const foundation::AsyncValue<QList<SongSet>> sets = ref.watch(songSetsProvider);
          const QHash<qint64, QString>* loadedNames =
              names.isLoading() || names.hasError() ? nullptr : names.valueOrNull();
          using Value = foundation::AsyncValue<QList<SongSet>>;
          if (sets.hasError()) return Value::error(sets.error());
          if (!sets.hasValue()) return Value::loading();
          Value shown = Value::data(visibleSongSets(*sets.valueOrNull(), scope, query, loadedNames));
          return sets.isLoading() ? Value::loading().copyWithPrevious(shown) : shown;
        });

const foundation::Family<foundation::StreamProvider<std::optional<SongSetDetail>>, qint64>
    songSetDetailProvider =
        foundation::Family<foundation::StreamProvider<std::optional<SongSetDetail>>, qint64>::autoDispose(
            u"songSetDetailProvider"_s, [](foundation::Ref& ref, const qint64& setId) {
              return ref.watch(songSetsRepositoryProvider)->watchDetail(setId);
            });

SongSetsRefresh::SongSetsRefresh(foundation::Ref& ref) : StateNotifier(false), container_(&ref.container()) {
  static_cast<void>(ref.watch(authStateControllerProvider));
  foundation::LifetimeToken alive = alive_.token();
  foundation::postMicrotask([this, alive] {
    if (!alive) return;
    foundation::spawn(refresh(), u"[SongSetsRefresh]"_s);
  });
}

SongSetsRefresh::~SongSetsRefresh() { alive_.end(); }

QCoro::Task<> SongSetsRefresh::refresh() {
  if (state()) co_return;
  setState(true);
  foundation::LifetimeToken alive = alive_.token();
  std::shared_ptr<SongSetsRepository> repository = container_->read(songSetsRepositoryProvider);
  const AuthState session = container_->read(authStateControllerProvider);
  try {
    if (session.kind() == AuthState::Kind::Authenticated)
      co_await repository->ensureWorkspaceOwnership(session.workspaceId());
    co_await repository->refreshSets();
  } catch (...) {
    // The list keeps showing the cache.
  }
  if (!alive) co_return;
  setState(false);
}

const foundation::NotifierProvider<SongSetsRefresh> songSetsRefreshProvider =
    foundation::NotifierProvider<SongSetsRefresh>::keepAlive(u"songSetsRefreshProvider"_s);

}  // namespace halvoren
