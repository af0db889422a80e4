#include "tests/support/backend/storage_routes.h"

#include "tests/support/backend/chat_demo_video.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <cstdio>
#include <variant>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr qint64 kStorageDefaultPageSize = 50;
constexpr qint64 kStorageMaxPageSize = 100;
constexpr qsizetype kStorageMaxDeleteIds = 100;
constexpr qint64 kStorageMicrosPerDay = 24LL * 3600 * 1000 * 1000;

// Half a second of silence: a playable 8 kHz mono WAV.
QByteArray storageSilentWav() {
  const quint32 samples = 4000;
  QByteArray wav;
  auto put32 = [&wav](quint32 v) {
    for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff));
  };
  auto put16 = [&wav](quint16 v) {
    wav.append(char(v & 0xff));
    wav.append(char(v >> 8));
  };
  wav.append("RIFF");
  put32(36 + samples * 2);
  wav.append("WAVEfmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(8000);
  put32(16000);
  put16(2);
  put16(16);
  wav.append("data");
  put32(samples * 2);
  wav.append(QByteArray(int(samples * 2), '\0'));
  return wav;
}

QString storageJsonText(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

qint64 storageJsonInt(const Json& object, const char* key, qint64 fallback = 0) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<qint64>() : fallback;
}

}  // namespace

void StorageRoutes::load(const Json& seed, QByteArray picture) {
  picture_ = std::move(picture);
  const foundation::DateTime now = state_.clock.now();
  qint64 nextId = storageJsonInt(seed, "firstId", 5000);
  for (const Json& ws : seed.value("workspaces", Json::array())) {
    BackendStoragePool pool;
    pool.workspaceId = storageJsonInt(ws, "workspaceId");
    pool.limitBytes = storageJsonInt(ws, "poolLimitBytes");
    pool.othersBytes = storageJsonInt(ws, "othersBytes");
    pool.normBytes = storageJsonInt(ws, "myNormBytes");
    pool.burstCapBytes = storageJsonInt(ws, "myBurstCapBytes");
    pool.burstFrozen = ws.value("burstFrozen", false);
    pools_.append(pool);
    const qint64 owner = storageJsonInt(ws, "ownerId");
    // Sizes and ages spread evenly over each batch's ranges, so that filters and sorts have work to do.
    for (const Json& batch : ws.value("batches", Json::array())) {
      const qint64 count = storageJsonInt(batch, "count");
      const qint64 minBytes = storageJsonInt(batch, "minBytes", 1);
      const qint64 maxBytes = std::max(minBytes, storageJsonInt(batch, "maxBytes", minBytes));
      const qint64 minAge = storageJsonInt(batch, "minAgeDays", 0);
      const qint64 maxAge = std::max(minAge, storageJsonInt(batch, "maxAgeDays", minAge));
      const QString name = storageJsonText(batch, "name");
      const qint64 unnamedEvery = storageJsonInt(batch, "unnamedEvery", 0);
      for (qint64 i = 0; i < count; ++i) {
        BackendStoredFile file;
        file.id = nextId++;
        file.ownerId = owner;
        file.workspaceId = pool.workspaceId;
        file.kind = storageJsonText(batch, "kind");
        file.kindGroup = storageJsonText(batch, "kindGroup");
        file.contentType = storageJsonText(batch, "contentType");
        const qint64 spread = count > 1 ? (i * 7919) % count : 0;
        file.sizeBytes = minBytes + (count > 1 ? (maxBytes - minBytes) * spread / (count - 1) : 0);
        const qint64 ageSpread = count > 1 ? (i * 104729) % count : 0;
        const qint64 ageDays = minAge + (count > 1 ? (maxAge - minAge) * ageSpread / (count - 1) : 0);
        file.createdAt = now.addMicroseconds(-ageDays * kStorageMicrosPerDay - i * 60LL * 1000 * 1000);
        if (!name.isEmpty() && !(unnamedEvery > 0 && i % unnamedEvery == 0)) {
          QString fileName = name;
          fileName.replace(u"{id}"_s, QString::number(file.id));
          fileName.replace(u"{n}"_s, QString::number(i + 1));
          file.fileName = fileName;
        }
        file.hasThumbnail = batch.value("thumbnail", false);
        files_.append(file);
      }
    }
  }
}

std::optional<BackendReply> StorageRoutes::contentRoute(const BackendRequest& request) {
  static const QString prefix = u"/content/storage-thumbs/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix) || !request.path.endsWith(u".png"_s))
    return std::nullopt;
  bool isNumber = false;
  const qint64 id = request.path.mid(prefix.size()).chopped(4).toLongLong(&isNumber);
  const auto file = std::find_if(files_.begin(), files_.end(),
                                 [id](const BackendStoredFile& f) { return f.id == id && f.hasThumbnail; });
  if (!isNumber || file == files_.end() || picture_.isEmpty())
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such thumbnail"_s);
  return BackendState::raw("image/png", picture_);
}

std::optional<BackendReply> StorageRoutes::route(const BackendCall& call) {
  if (call.match("GET", "user/storage")) return overview(call);
  if (call.match("GET", "user/storage/files")) return list(call);
  if (call.match("GET", "user/storage/files/summary")) return summary(call);
  if (call.match("POST", "user/storage/files/delete")) return remove(call);
  if (auto args = call.match("GET", "media/own/#/original")) return original(call, args->id(0));
  return std::nullopt;
}

BackendReply StorageRoutes::overview(const BackendCall& call) {
  Json workspaces = Json::array();
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId != call.userId()) continue;
    const auto pool = std::find_if(pools_.begin(), pools_.end(), [&m](const BackendStoragePool& p) {
      return p.workspaceId == m.workspaceId;
    });
    const auto ws = std::find_if(state_.workspaces.begin(), state_.workspaces.end(),
                                 [&m](const BackendWorkspace& w) { return w.id == m.workspaceId; });
    if (pool == pools_.end() || ws == state_.workspaces.end()) continue;
    // One entry per kind of upload, so that a kind group may come in several entries.
    QList<std::pair<QString, QString>> order;
    QHash<QString, std::pair<qint64, qint64>> usage;  // "group|kind" → bytes, count
    qint64 mine = 0;
    for (const BackendStoredFile& f : files_) {
      if (f.ownerId != call.userId() || f.workspaceId != m.workspaceId) continue;
      mine += f.sizeBytes;
      const QString key = f.kindGroup + u'|' + f.kind;
      if (!usage.contains(key)) order.append({f.kindGroup, f.kind});
      usage[key].first += f.sizeBytes;
      usage[key].second += 1;
    }
    Json byType = Json::array();
    for (const auto& [group, kind] : order) {
      const auto& [bytes, count] = usage.value(group + u'|' + kind);
      byType.push_back(Json{{"kindGroup", wireText(group)}, {"bytesUsed", bytes}, {"filesCount", count}});
    }
    workspaces.push_back(Json{{"workspaceId", ws->id},
                              {"workspaceName", wireText(ws->name)},
                              {"workspaceAvatarUrl", nullptr},
                              {"poolLimitBytes", pool->limitBytes},
                              {"poolUsedBytes", pool->othersBytes + mine},
                              {"burstFrozen", pool->burstFrozen},
                              {"myBytesUsed", mine},
                              {"myNormBytes", pool->normBytes},
                              {"myBurstCapBytes", pool->burstCapBytes},
                              {"byType", byType}});
  }
  return state_.ok(Json{{"workspaces", workspaces}});
}

std::variant<QList<const BackendStoredFile*>, BackendReply> StorageRoutes::matching(const BackendCall& call) {
  const std::optional<qint64> workspaceId = call.queryInt(u"workspaceId"_s);
  if (!workspaceId) return state_.fail(400, u"REQUEST.INVALID"_s, u"workspaceId is required"_s);
  if (!state_.membership(call.userId(), *workspaceId))
    return state_.fail(403, u"WORKSPACE.ACCESS_DENIED"_s, u"Not a member of this workspace"_s);
  const std::optional<QString> kindGroup = call.query(u"kindGroup"_s);
  const std::optional<qint64> olderThanDays = call.queryInt(u"olderThanDays"_s);
  const std::optional<qint64> minSizeBytes = call.queryInt(u"minSizeBytes"_s);
  if ((call.query(u"olderThanDays"_s) && (!olderThanDays || *olderThanDays < 0)) ||
      (call.query(u"minSizeBytes"_s) && (!minSizeBytes || *minSizeBytes < 0)))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Filters must be non-negative integers"_s);
  const foundation::DateTime now = state_.clock.now();
  QList<const BackendStoredFile*> out;
  for (const BackendStoredFile& f : files_) {
    if (f.ownerId != call.userId() || f.workspaceId != *workspaceId) continue;
    if (kindGroup && f.kindGroup != *kindGroup) continue;
    if (olderThanDays && now < f.createdAt.addMicroseconds(*olderThanDays * kStorageMicrosPerDay)) continue;
    if (minSizeBytes && f.sizeBytes < *minSizeBytes) continue;
    out.append(&f);
  }
  return out;
}

BackendReply StorageRoutes::list(const BackendCall& call) {
  auto found = matching(call);
  if (auto* refusal = std::get_if<BackendReply>(&found)) return *refusal;
  QList<const BackendStoredFile*> files = std::get<QList<const BackendStoredFile*>>(found);
  const QString sort = call.query(u"sort"_s).value_or(QString());
  if (sort == u"SIZE_DESC") {
    std::stable_sort(files.begin(), files.end(), [](const auto* a, const auto* b) {
      return a->sizeBytes != b->sizeBytes ? a->sizeBytes > b->sizeBytes : a->id > b->id;
    });
  } else if (sort == u"DATE_DESC") {
    std::stable_sort(files.begin(), files.end(), [](const auto* a, const auto* b) {
      return a->createdAt != b->createdAt ? b->createdAt < a->createdAt : a->id > b->id;
    });
  } else {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"sort must be SIZE_DESC or DATE_DESC"_s);
  }
  const qint64 page = call.queryInt(u"page"_s).value_or(0);
  const qint64 size =
      std::clamp<qint64>(call.queryInt(u"size"_s).value_or(kStorageDefaultPageSize), 1, kStorageMaxPageSize);
  if (page < 0) return state_.fail(400, u"REQUEST.INVALID"_s, u"page must not be negative"_s);
  Json items = Json::array();
  for (qint64 i = page * size; i < files.size() && i < (page + 1) * size; ++i)
    items.push_back(fileJson(*files[i]));
  return state_.numberedPage(items, page, size, files.size());
}

BackendReply StorageRoutes::summary(const BackendCall& call) {
  auto found = matching(call);
  if (auto* refusal = std::get_if<BackendReply>(&found)) return *refusal;
  qint64 bytes = 0;
  const auto& files = std::get<QList<const BackendStoredFile*>>(found);
  for (const BackendStoredFile* f : files) bytes += f->sizeBytes;
  return state_.ok(Json{{"filesCount", files.size()}, {"totalBytes", bytes}});
}

BackendReply StorageRoutes::remove(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> ids = body ? jsonIntList(*body, "mediaUploadIds") : std::nullopt;
  if (!ids) return state_.fail(400, u"REQUEST.INVALID"_s, u"mediaUploadIds is required"_s);
  if (ids->size() > kStorageMaxDeleteIds)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"At most 100 files can be deleted at once"_s);
  qint64 deleted = 0;
  qint64 freed = 0;
  const QSet<qint64> wanted(ids->begin(), ids->end());
  files_.removeIf([&](const BackendStoredFile& f) {
    if (f.ownerId != call.userId() || !wanted.contains(f.id)) return false;
    ++deleted;
    freed += f.sizeBytes;
    return true;
  });
  return state_.ok(Json{{"deletedCount", deleted}, {"freedBytes", freed}});
}

BackendReply StorageRoutes::original(const BackendCall& call, qint64 id) {
  const auto file = std::find_if(files_.begin(), files_.end(), [&](const BackendStoredFile& f) {
    return f.id == id && f.ownerId == call.userId();
  });
  if (file == files_.end()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  if (file->kindGroup == u"IMAGE" && !picture_.isEmpty()) return BackendState::raw("image/png", picture_);
  if (file->kindGroup == u"VOICE") return BackendState::raw("audio/wav", storageSilentWav());
  if (file->kindGroup == u"VIDEO") {
    if (video_.isEmpty()) video_ = demoVideo().webm;
    if (video_.isEmpty()) return state_.fail(404, u"MEDIA.NOT_AVAILABLE"_s, u"No video can be made"_s);
    return BackendState::raw("video/webm", video_);
  }
  const QString text = u"Stored file "_s + QString::number(file->id) + u" of "_s +
                       file->fileName.value_or(u"no name"_s) + u".\n"_s;
  return BackendState::raw("text/plain; charset=utf-8", text.toUtf8());
}

Json StorageRoutes::fileJson(const BackendStoredFile& file) const {
  Json json{{"mediaUploadId", file.id},
            {"kind", wireText(file.kind)},
            {"kindGroup", wireText(file.kindGroup)},
            {"contentType", wireText(file.contentType)},
            {"sizeBytes", file.sizeBytes},
            {"createdAt", wireTime(file.createdAt)},
            {"fileName", wireText(file.fileName)},
            {"thumbnailUrl", nullptr}};
  if (file.hasThumbnail)
    json["thumbnailUrl"] =
        wireText(state_.baseUrl + u"/content/storage-thumbs/"_s + QString::number(file.id) + u".png"_s);
  return json;
}

Json StorageRoutes::inspect() const {
  Json out = Json::array();
  for (const BackendStoredFile& f : files_) {
    out.push_back(Json{{"mediaUploadId", f.id},
                       {"ownerId", f.ownerId},
                       {"workspaceId", f.workspaceId},
                       {"kindGroup", wireText(f.kindGroup)},
                       {"sizeBytes", f.sizeBytes},
                       {"createdAt", wireTime(f.createdAt)}});
  }
  return out;
}

bool loadStorageDemoSeed(StorageRoutes& routes) {
  QFile seedFile(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_storage.json"));
  QFile pictureFile(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_photo.png"));
  if (!seedFile.open(QIODevice::ReadOnly) || !pictureFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[test-backend] demo_storage.json or demo_photo.png: cannot be read\n");
    return false;
  }
  try {
    routes.load(foundation::parseJson(seedFile.readAll()), pictureFile.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_storage.json: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace halvoren::testing
