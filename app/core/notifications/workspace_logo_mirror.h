// WorkspaceLogoMirror: while a user is signed in with a workspace, keeps a PNG copy of each of their
// workspaces' logos at "<push-logos>/ws-<id>.png", records the path in WorkspaceLogoStore and hands names and
// logos to the app-group store. Within a session each logo URL and name is written once; a workspace that
// loses its logo is cleaned up once (file, record, app-group entry). A sign-out forgets all of it.
//
//   container.read(workspaceLogoMirrorProvider);    // start-up step "workspaceLogoMirror"
//
// Failures are contained per workspace and printed ("[push] logo mirror failed for workspace <id>: …");
// lists are mirrored one at a time. UI thread only; running work keeps the mirror alive.
#pragma once

#include "app/core/auth/media_urls.h"
#include "app/core/notifications/app_group_store.h"
#include "app/core/notifications/workspace_logo_store.h"
#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/async/async_mutex.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

// What the mirror uses of a workspace of the user's list.
struct WorkspaceLogoSource {
  qint64 id = 0;
  QString name;
  std::optional<QString> avatarUrl;  // the logo
  bool operator==(const WorkspaceLogoSource&) const = default;
};

class WorkspaceLogoMirror : public std::enable_shared_from_this<WorkspaceLogoMirror> {
 public:
  struct Dependencies {
    std::shared_ptr<WorkspaceLogoStore> logoStore;
    std::shared_ptr<AppGroupStore> appGroup;
    std::shared_ptr<CacheManager> avatarCache;  // may be null: logos are then not fetched
    std::function<QString()> logoDirectory;     // not created by it
    std::function<MediaUrlBases()> urlBases;    // the environment's REST and CDN bases
  };

  explicit WorkspaceLogoMirror(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  // Forgets what this session wrote (a sign-out, or no workspace).
  void resetSession();
  // Mirrors the list, after any list still being mirrored.
  QCoro::Task<> mirror(QList<WorkspaceLogoSource> workspaces);

  static QString logoFileName(qint64 workspaceId) { return QStringLiteral("ws-%1.png").arg(workspaceId); }

 private:
  static QCoro::Task<> mirrorWith(std::shared_ptr<WorkspaceLogoMirror> self,
                                  QList<WorkspaceLogoSource> workspaces, WriteTicket ticket);
  static QCoro::Task<> mirrorOne(std::shared_ptr<WorkspaceLogoMirror> self, WorkspaceLogoSource workspace,
                                 MediaUrlBases bases, QString directory, WriteTicket ticket);

  Dependencies deps_;
  QSet<QString> writtenLogos_;
  QSet<QString> writtenNames_;
  QSet<qint64> withoutLogo_;
  quint64 session_ = 0;
  foundation::AsyncMutex lock_;
};

}  // namespace halvoren
