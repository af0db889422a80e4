// The domains the sync coordinator keeps fresh for the signed-in workspace, in registration order, with
// their minimum intervals: contacts, groups, ministries, members, ideas, songs and chat folders every 900 s,
// pending attendance every 300 s.
//
// The features own the sync functions; start-up hands them over once, and the bootstrap builds the runs for
// each signed-in workspace:
//
//   SyncDomainRuns runs;
//   runs.groups = [](Ref& ref, const QString& workspaceId) -> SyncDomainRun {
//     auto repo = ref.watch(groupsRepositoryProvider);            // a change re-registers the domains
//     return [repo, workspaceId] { return repo->sync(workspaceId); };
//   };
//   ProviderContainer c({syncDomainSourcesProvider.overrideWithValue(syncDomainSources(runs)), …});
//
// A domain whose factory is empty is not registered. UI thread only.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace halvoren {

using SyncDomainRun = std::function<QCoro::Task<>()>;
// Makes a domain's run for the workspace; may watch the providers the run needs.
using SyncDomainRunFactory = std::function<SyncDomainRun(foundation::Ref& ref, const QString& workspaceId)>;

struct SyncDomainSource {
  QString name;
  foundation::Duration minInterval{0};
  SyncDomainRunFactory makeRun;
};

struct SyncDomainRuns {
  SyncDomainRunFactory contacts;     // the contacts repository's sync
  SyncDomainRunFactory groups;       // the groups repository's sync of the workspace
  SyncDomainRunFactory ministries;   // the ministries repository's sync of the workspace
  SyncDomainRunFactory members;      // the local members repository's full sync of the workspace
  SyncDomainRunFactory ideas;        // the idea repository's sync
  SyncDomainRunFactory songs;        // the offline song repository's refresh of the workspace
  SyncDomainRunFactory chatFolders;  // the chat folders sync, now
  SyncDomainRunFactory attendance;   // the pending attendance reload
};

// The sources in registration order, with the names and intervals above.
QList<SyncDomainSource> syncDomainSources(const SyncDomainRuns& runs);

// Empty until start-up provides the features' sync functions.
extern const foundation::Provider<QList<SyncDomainSource>> syncDomainSourcesProvider;

}  // namespace halvoren
