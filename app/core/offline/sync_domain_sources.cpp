#include "app/core/offline/sync_domain_sources.h"

#include <chrono>

namespace halvoren {

using namespace std::chrono_literals;

QList<SyncDomainSource> syncDomainSources(const SyncDomainRuns& runs) {
  const QList<SyncDomainSource> all = {
      {QStringLiteral("contacts"), 900s, runs.contacts},
      {QStringLiteral("groups"), 900s, runs.groups},
      {QStringLiteral("ministries"), 900s, runs.ministries},
      {QStringLiteral("members"), 900s, runs.members},
      {QStringLiteral("ideas"), 900s, runs.ideas},
      {QStringLiteral("songs"), 900s, runs.songs},
      {QStringLiteral("chatFolders"), 900s, runs.chatFolders},
      {QStringLiteral("attendance"), 300s, runs.attendance},
  };
  QList<SyncDomainSource> present;
  for (const auto& source : all) {
    if (source.makeRun) present.append(source);
  }
  return present;
}

const foundation::Provider<QList<SyncDomainSource>> syncDomainSourcesProvider =
    foundation::Provider<QList<SyncDomainSource>>::keepAlive(
        QStringLiteral("syncDomainSourcesProvider"),
        [](foundation::Ref&) { return QList<SyncDomainSource>(); });

}  // namespace halvoren
