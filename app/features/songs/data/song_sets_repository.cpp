#include "app/features/songs/data/song_sets_repository.h"

#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_set_mapping.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "halvoren_api/api/song_sets_api.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSongSetNotFound = u"SONG_SET.NOT_FOUND"_s;
const QString kSongSetItemNotFound = u"SONG_SET.ITEM_NOT_FOUND"_s;

template <typename Envelope>
const auto& songSetDataOf(const api::ApiReply<Envelope>& reply, const QString& emptyMessage) {
  if (!reply.data) throw foundation::StateError(emptyMessage);
  return reply.data->data;
}

}  // namespace

struct SongSetsRepository::Shared {
  std::shared_ptr<api::SongSetsApi> api;
  std::shared_ptr<SongSetsDao> dao;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<foundation::Clock> clock;
  ActiveWorkspace activeWorkspace;

  qint64 nowMs() const { return clock->now().millisecondsSinceEpoch(); }
  std::optional<QString> workspace() const {
    return activeWorkspace ? activeWorkspace() : std::optional<QString>();
  }
  // Throws when the session left the workspace an operation started in: its reply belongs to another cache.
  void requireWorkspace(const std::optional<QString>& startedIn) const {
    if (workspace() != startedIn)
      throw SongSetsWorkspaceChanged(u"The workspace changed while a song set operation ran"_s);
  }
  bool stillIn(const std::optional<QString>& startedIn) const { return workspace() == startedIn; }

  QCoro::Task<> writeDetail(SongSetDetail detail, WriteTicket ticket) {
    QList<SongSetItemEntity> rows;
    rows.reserve(detail.items.size());
    for (const SongSetItem& item : detail.items) rows.append(songSetItemRow(detail.set.id, item));
    co_await dao->replaceDetail(songSetRow(detail.set, nowMs()), std::move(rows), ticket);
  }

  // The common steps of changing one field of an entry: written at once, sent, the reply's entry kept; a
  // refusal restores the entry as read.
  QCoro::Task<SongSetItem> changeItem(qint64 setId, qint64 itemId, std::function<void(SongSetItem&)> change,
                                      api::UpdateSongSetItemRequest request);

  QCoro::Task<> touchSet(qint64 setId, WriteTicket ticket) {
    const std::optional<SongSetEntity> row = co_await dao->getSet(setId);
    if (!row) co_return;
    SongSetEntity touched = songSetRow(songSetFromEntity(*row), nowMs());
    touched.canEdit = row->canEdit;
    co_await dao->upsertSet(std::move(touched), ticket);
  }
};

SongSetsRepository::SongSetsRepository(std::shared_ptr<api::SongSetsApi> api,
                                       std::shared_ptr<SongSetsDao> dao, std::shared_ptr<KvDao> kv,
                                       std::shared_ptr<foundation::Clock> clock,
                                       ActiveWorkspace activeWorkspace)
    : shared_(std::make_shared<Shared>(Shared{.api = std::move(api),
                                              .dao = std::move(dao),
                                              .kv = std::move(kv),
                                              .clock = std::move(clock),
                                              .activeWorkspace = std::move(activeWorkspace)})) {}

foundation::Stream<QList<SongSet>> SongSetsRepository::watchSets() const {
  return shared_->dao->watchSets().transform<QList<SongSet>>([](auto& out, const QList<SongSetEntity>& rows) {
    QList<SongSet> sets;
    try {
      for (const SongSetEntity& row : rows) {
        SongSet set = songSetFromEntity(row);
        if (set.mine || set.isShared()) sets.append(std::move(set));
      }
    } catch (...) {
      out.addError(std::current_exception());
      return;
    }
    out.add(std::move(sets));
  });
}

foundation::Stream<std::optional<SongSetDetail>> SongSetsRepository::watchDetail(qint64 setId) const {
  auto shared = shared_;
  // Each emission of the set row reads the entries once; a later emission overtakes a read still running.
  auto generation = std::make_shared<int>(0);
  return shared->dao->watchSet(setId).transform<std::optional<SongSetDetail>>(
      [shared, setId, generation](auto& out, const std::optional<SongSetEntity>& row) {
        const int mine = ++*generation;
        if (!row) {
          out.add(std::nullopt);
          return;
        }
        auto sink = out;
        SongSetEntity setRow = *row;
        foundation::spawn(
            [shared, setId, generation, mine, sink, setRow]() mutable -> QCoro::Task<> {
              std::optional<SongSetDetail> detail;
              std::exception_ptr failure;
              try {
                const QList<SongSetItemEntity> items = co_await shared->dao->getItems(setId);
                SongSetDetail d;
                d.set = songSetFromEntity(setRow);
                d.items.reserve(items.size());
                for (const SongSetItemEntity& item : items) d.items.append(songSetItemFromEntity(item));
                detail = std::move(d);
              } catch (...) {
                failure = std::current_exception();
              }
              if (*generation != mine) co_return;
              if (failure) {
                sink.addError(failure);
              } else {
                sink.add(std::move(detail));
              }
            },
            u"[SongSets]"_s);
      });
}

QCoro::Task<> SongSetsRepository::ensureWorkspaceOwnership(QString workspaceId) {
  auto shared = shared_;
  const WriteTicket ticket = shared->kv->ticket();
  const std::optional<QString> owner = co_await shared->kv->getString(kWorkspaceIdKey);
  if (owner && *owner == workspaceId) co_return;
  if (owner) co_await shared->dao->clearAll();
  co_await shared->kv->setStringFor(kWorkspaceIdKey, workspaceId, ticket);
}

QCoro::Task<> SongSetsRepository::refreshSets() {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  QList<SongSet> collected;
  std::optional<QString> cursor;
  bool finalPage = false;
  for (int page = 0; page < kMaxListPages; ++page) {
    const auto reply = co_await shared->api->listSongSets(cursor);
    if (!reply.data) throw foundation::StateError(u"Empty /song-sets response"_s);
    for (const api::SongSetSummary& summary : reply.data->data) collected.append(songSetFromSummary(summary));
    if (!reply.data->pagination.hasMore) {
      finalPage = true;
      break;
    }
    cursor = reply.data->pagination.cursor;
    if (!cursor) break;
  }
  shared->requireWorkspace(startedIn);
  const qint64 now = shared->nowMs();
  if (finalPage) {
    QList<SongSetEntity> rows;
    rows.reserve(collected.size());
    for (const SongSet& set : collected) rows.append(songSetRow(set, now));
    co_await shared->dao->reconcileSets(std::move(rows), ticket);
    co_return;
  }
  for (const SongSet& set : collected) {
    shared->requireWorkspace(startedIn);
    co_await shared->dao->upsertSet(songSetRow(set, now), ticket);
  }
}

QCoro::Task<SongSetDetail> SongSetsRepository::refreshSet(qint64 setId) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  std::optional<SongSetDetail> detail;
  std::exception_ptr failure;
  try {
    const auto reply = co_await shared->api->getSongSet(setId);
    detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (songApiErrorCode(failure) == kSongSetNotFound && shared->stillIn(startedIn))
      co_await shared->dao->deleteSet(setId);
    std::rethrow_exception(failure);
  }
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(*detail, ticket);
  co_return *detail;
}

QCoro::Task<SongSet> SongSetsRepository::createSet(std::optional<foundation::DateTime> serviceDate,
                                                   bool sharedWithWorkspace, QString title) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  api::CreateSongSetRequest request;
  request.title = title;
  request.serviceDate = serviceDate;
  request.visibility = sharedWithWorkspace ? QString::fromUtf16(kSongSetVisibilityWorkspace)
                                           : QString::fromUtf16(kSongSetVisibilityPersonal);
  const auto reply = co_await shared->api->createSongSet(std::move(request));
  SongSetDetail detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(detail, ticket);
  co_return detail.set;
}

QCoro::Task<SongSet> SongSetsRepository::updateSet(qint64 setId,
                                                   std::optional<foundation::DateTime> serviceDate,
                                                   std::optional<bool> sharedWithWorkspace, QString title) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  std::optional<QString> visibility;
  if (sharedWithWorkspace) {
    visibility = *sharedWithWorkspace ? QString::fromUtf16(kSongSetVisibilityWorkspace)
                                      : QString::fromUtf16(kSongSetVisibilityPersonal);
  }
  const std::optional<SongSetEntity> before = co_await shared->dao->getSet(setId);
  if (before) {
    SongSet changed = songSetFromEntity(*before);
    changed.title = title;
    if (serviceDate) changed.serviceDate = serviceDate;
    if (visibility) changed.visibility = *visibility;
    co_await shared->dao->upsertSet(songSetRow(changed, shared->nowMs()), ticket);
  }
  api::UpdateSongSetRequest request;
  request.title = title;
  request.serviceDate = serviceDate;
  request.visibility = visibility;
  std::optional<SongSetDetail> detail;
  std::exception_ptr failure;
  try {
    const auto reply = co_await shared->api->updateSongSet(setId, std::move(request));
    detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (before && shared->stillIn(startedIn)) co_await shared->dao->upsertSet(*before, ticket);
    std::rethrow_exception(failure);
  }
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(*detail, ticket);
  co_return detail->set;
}

QCoro::Task<> SongSetsRepository::deleteSet(qint64 setId) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  const std::optional<SongSetEntity> before = co_await shared->dao->getSet(setId);
  const QList<SongSetItemEntity> items = co_await shared->dao->getItems(setId);
  co_await shared->dao->deleteSet(setId);
  std::exception_ptr failure;
  try {
    co_await shared->api->deleteSongSet(setId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || songApiErrorCode(failure) == kSongSetNotFound) co_return;
  if (before && shared->stillIn(startedIn)) co_await shared->dao->replaceDetail(*before, items, ticket);
  std::rethrow_exception(failure);
}

QCoro::Task<SongSetDetail> SongSetsRepository::addSongs(qint64 setId, QList<QString> slugs) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  api::AddSongSetItemsRequest request;
  for (const QString& slug : slugs) {
    api::AddSongSetItemRequest item;
    item.type = QString::fromUtf16(kSongSetItemTypeSong);
    item.songSlug = slug;
    request.items.append(std::move(item));
  }
  const auto reply = co_await shared->api->addSongSetItems(setId, std::move(request));
  SongSetDetail detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(detail, ticket);
  co_return detail;
}

QCoro::Task<SongSetDetail> SongSetsRepository::addBreak(qint64 setId, QString caption) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  const QString trimmed = caption.trimmed();
  api::AddSongSetItemRequest item;
  item.type = QString::fromUtf16(kSongSetItemTypeBreak);
  if (!trimmed.isEmpty()) item.title = trimmed;
  api::AddSongSetItemsRequest request;
  request.items.append(std::move(item));
  const auto reply = co_await shared->api->addSongSetItems(setId, std::move(request));
  SongSetDetail detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(detail, ticket);
  co_return detail;
}

QCoro::Task<SongSetDetail> SongSetsRepository::reorderItems(qint64 setId, QList<qint64> itemIds) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  const QList<SongSetItemEntity> before = co_await shared->dao->getItems(setId);
  QHash<qint64, SongSetItemEntity> byId;
  for (const SongSetItemEntity& row : before) byId.insert(row.id, row);
  QList<SongSetItemEntity> moved;
  for (int i = 0; i < itemIds.size(); ++i) {
    const auto it = byId.constFind(itemIds[i]);
    if (it == byId.constEnd()) continue;
    SongSetItem item = songSetItemFromEntity(*it);
    item.position = i + 1;
    moved.append(songSetItemRow(setId, item));
  }
  if (!moved.isEmpty()) co_await shared->dao->upsertItems(std::move(moved), ticket);
  co_await shared->touchSet(setId, ticket);

  api::ReorderSongSetItemsRequest request;
  request.itemIds = itemIds;
  std::optional<SongSetDetail> detail;
  std::exception_ptr failure;
  try {
    const auto reply = co_await shared->api->reorderSongSetItems(setId, std::move(request));
    detail = songSetDetailFromWire(songSetDataOf(reply, u"Empty /song-sets detail response"_s));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (shared->stillIn(startedIn)) {
      if (songApiErrorCode(failure) == kSongSetNotFound) {
        co_await shared->dao->deleteSet(setId);
      } else {
        if (!before.isEmpty()) co_await shared->dao->upsertItems(before, ticket);
        co_await shared->touchSet(setId, ticket);
      }
    }
    std::rethrow_exception(failure);
  }
  shared->requireWorkspace(startedIn);
  co_await shared->writeDetail(*detail, ticket);
  co_return *detail;
}

QCoro::Task<> SongSetsRepository::removeItem(qint64 setId, qint64 itemId) {
  auto shared = shared_;
  const std::optional<QString> startedIn = shared->workspace();
  const WriteTicket ticket = shared->dao->ticket();
  const std::optional<SongSetItemEntity> itemBefore = co_await shared->dao->getItem(itemId);
  const std::optional<SongSetEntity> setBefore = co_await shared->dao->getSet(setId);
  const bool isSong = !itemBefore || songSetItemFromEntity(*itemBefore).isSong();
  co_await shared->dao->deleteItem(itemId);
  if (setBefore) {
    if (isSong) {
      SongSet set = songSetFromEntity(*setBefore);
      set.itemCount = std::max(0, set.itemCount - 1);
      SongSetEntity row = songSetRow(set, shared->nowMs());
      row.canEdit = setBefore->canEdit;
      co_await shared->dao->upsertSet(std::move(row), ticket);
    } else {
      co_await shared->touchSet(setId, ticket);
    }
  }
  std::exception_ptr failure;
  try {
    co_await shared->api->deleteSongSetItem(setId, itemId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  const std::optional<QString> code = songApiErrorCode(failure);
  if (code == kSongSetItemNotFound) co_return;
  if (code == kSongSetNotFound) {
    if (shared->stillIn(startedIn)) co_await shared->dao->deleteSet(setId);
    co_return;
  }
  if (shared->stillIn(startedIn)) {
    if (itemBefore) co_await shared->dao->upsertItem(*itemBefore, ticket);
    if (setBefore) co_await shared->dao->upsertSet(*setBefore, ticket);
  }
  std::rethrow_exception(failure);
}

QCoro::Task<SongSetItem> SongSetsRepository::Shared::changeItem(qint64 setId, qint64 itemId,
                                                                std::function<void(SongSetItem&)> change,
                                                                api::UpdateSongSetItemRequest request) {
  const std::optional<QString> startedIn = workspace();
  const WriteTicket ticket = dao->ticket();
  const std::optional<SongSetItemEntity> before = co_await dao->getItem(itemId);
  if (before) {
    SongSetItem changed = songSetItemFromEntity(*before);
    change(changed);
    co_await dao->upsertItem(songSetItemRow(setId, changed), ticket);
    co_await touchSet(setId, ticket);
  }
  std::optional<SongSetItem> item;
  std::exception_ptr failure;
  try {
    const auto reply = co_await api->updateSongSetItem(setId, itemId, std::move(request));
    item = songSetItemFromWire(songSetDataOf(reply, u"Empty /song-sets item response"_s));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (stillIn(startedIn)) {
      const std::optional<QString> code = songApiErrorCode(failure);
      if (code == kSongSetNotFound) {
        co_await dao->deleteSet(setId);
      } else if (code == kSongSetItemNotFound) {
        co_await dao->deleteItem(itemId);
        co_await touchSet(setId, ticket);
      } else if (before) {
        co_await dao->upsertItem(*before, ticket);
        co_await touchSet(setId, ticket);
      }
    }
    std::rethrow_exception(failure);
  }
  requireWorkspace(startedIn);
  co_await dao->upsertItem(songSetItemRow(setId, *item), ticket);
  co_await touchSet(setId, ticket);
  co_return *item;
}

QCoro::Task<SongSetItem> SongSetsRepository::setItemTitle(qint64 setId, qint64 itemId, QString caption) {
  auto shared = shared_;
  const QString trimmed = caption.trimmed();
  api::UpdateSongSetItemRequest request;
  request.title = trimmed;
  // Named before the await: g++ 12 frees a temporary lambda of a coroutine call too early.
  std::function<void(SongSetItem&)> change = [trimmed](SongSetItem& item) {
    item.title = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  };
  QCoro::Task<SongSetItem> changed = shared->changeItem(setId, itemId, std::move(change), std::move(request));
  co_return co_await std::move(changed);
}

QCoro::Task<SongSetItem> SongSetsRepository::setItemKey(qint64 setId, qint64 itemId, QString key) {
  auto shared = shared_;
  api::UpdateSongSetItemRequest request;
  request.songKey = key;
  std::function<void(SongSetItem&)> change = [key](SongSetItem& item) { item.songKey = key; };
  QCoro::Task<SongSetItem> changed = shared->changeItem(setId, itemId, std::move(change), std::move(request));
  co_return co_await std::move(changed);
}

const foundation::Provider<std::shared_ptr<SongSetsRepository>> songSetsRepositoryProvider =
    foundation::Provider<std::shared_ptr<SongSetsRepository>>::keepAlive(
        u"songSetsRepositoryProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<AuthStateController> session = ref.read(authStateControllerProvider.notifier());
          SongSetsRepository::ActiveWorkspace active = [session]() -> std::optional<QString> {
            const AuthState& state = session->state();
            if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
            return state.workspaceId();
          };
          return std::make_shared<SongSetsRepository>(
              std::make_shared<api::SongSetsApi>(ref.watch(apiClientProvider)),
              ref.watch(songSetsDaoProvider), ref.watch(kvDaoProvider), ref.watch(foundation::clockProvider),
              std::move(active));
        });

}  // namespace halvoren
