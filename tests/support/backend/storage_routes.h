// StorageRoutes: the users' own stored files on the local test backend — what each user's uploads take in
// each workspace's pool (GET /api/v1/user/storage), the paged file list of one workspace with the filters
// kindGroup, olderThanDays and minSizeBytes and the sorts SIZE_DESC and DATE_DESC (GET
// /api/v1/user/storage/files, pages numbered from 0, 50 by default), the summary of a filter
// (GET …/files/summary), the deletion of up to 100 own files a request (POST …/files/delete), and the files
// themselves: GET /api/v1/media/own/<id>/original (a PNG, a WAV, the demo video or a text file, by kind) and the thumbnails
// of photos and videos at /content/storage-thumbs/<id>.png (no sign-in, as a storage host serves them).
//
//   StorageRoutes storage(core);
//   loadStorageDemoSeed(storage);                 // data/demo_storage.json, dated from the clock's now
//   if (auto reply = storage.contentRoute(request)) return *reply;   // before the sign-in check
//   if (auto reply = storage.route(call)) return *reply;
//   storage.inspect();                            // [{mediaUploadId, ownerId, workspaceId, kindGroup, …}]
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren::testing {

struct BackendStoredFile {
  qint64 id = 0;
  qint64 ownerId = 0;
  qint64 workspaceId = 0;
  QString kind;
  QString kindGroup;
  QString contentType;
  qint64 sizeBytes = 0;
  foundation::DateTime createdAt;
  std::optional<QString> fileName;
  bool hasThumbnail = false;
};

struct BackendStoragePool {
  qint64 workspaceId = 0;
  qint64 limitBytes = 0;
  qint64 othersBytes = 0;  // what the other members' uploads take
  qint64 normBytes = 0;
  qint64 burstCapBytes = 0;
  bool burstFrozen = false;
};

class StorageRoutes {
 public:
  explicit StorageRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);
  std::optional<BackendReply> contentRoute(const BackendRequest& request);

  void load(const foundation::Json& seed, QByteArray picture);
  foundation::Json inspect() const;

 private:
  BackendReply overview(const BackendCall& call);
  BackendReply list(const BackendCall& call);
  BackendReply summary(const BackendCall& call);
  BackendReply remove(const BackendCall& call);
  BackendReply original(const BackendCall& call, qint64 id);
  // The caller's files of the query's workspace that pass its filters, or the refusal of a bad query.
  std::variant<QList<const BackendStoredFile*>, BackendReply> matching(const BackendCall& call);
  foundation::Json fileJson(const BackendStoredFile& file) const;

  BackendState& state_;
  QList<BackendStoredFile> files_;
  QList<BackendStoragePool> pools_;
  QByteArray picture_;
  QByteArray video_;  // the demo video every stored video is, made on first request
};

bool loadStorageDemoSeed(StorageRoutes& routes);

}  // namespace halvoren::testing
