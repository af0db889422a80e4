// SessionMaterialOpener: what a tap on a session's material does. A link opens outside the client (only an
// http or https address); a file is downloaded through the materials cache (the session's media token goes
// with it) and the local copy is handed on — on the desktop to the file preview, which offers saving,
// sharing and opening it.
//
//   std::shared_ptr<const SessionMaterialOpener> opener = container.read(sessionMaterialOpenerProvider);
//   if (!opener->openLink(material)) showError();
//   const bool shown = co_await openMaterialFile(opener, rowRect, url, material, eventId, sessionId);
//
// Every failure answers false (the caller shows one error toast); nothing throws. UI thread only.
#pragma once

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/features/events/data/session_material_cache.h"
#include "app/features/events/domain/session_material.h"
#include "app/features/events/presentation/session/session_material_rules.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

// What the hand-off of a downloaded material is given: its local copy, its download URL (the cache key),
// the material and the screen rectangle of the row that asked. Throws when it cannot hand the file on.
struct MaterialFileHandOff {
  qint64 eventId = 0;
  qint64 sessionId = 0;
  QString localPath;
  QString url;
  SessionMaterial material;
  std::optional<QRect> origin;
};
using MaterialFileShare = std::function<QCoro::Task<>(MaterialFileHandOff handOff)>;

class SessionMaterialOpener {
 public:
  using FetchFile = std::function<QCoro::Task<QString>(QString url)>;
  using OpenLink = std::function<bool(const QUrl& url)>;

  SessionMaterialOpener(FetchFile fetchFile, OpenLink openLink, MaterialFileShare shareFile);

  // Builds the fetch over the cache's single-file download (none without a cache).
  static SessionMaterialOpener fromCache(std::shared_ptr<CacheManager> cache, OpenLink openLink,
                                         MaterialFileShare shareFile);

  // True when the link was opened.
  bool openLink(const SessionMaterial& material) const;

  const FetchFile& fetchFile() const { return fetchFile_; }
  const MaterialFileShare& shareFile() const { return shareFile_; }

 private:
  FetchFile fetchFile_;
  OpenLink openLink_;
  MaterialFileShare shareFile_;
};

// True when the file was downloaded (or found in the cache) and handed on; false without a fetch, without a
// URL, or when the download or the hand-off failed.
QCoro::Task<bool> openMaterialFile(std::shared_ptr<const SessionMaterialOpener> opener,
                                   std::optional<QRect> origin, std::optional<QString> url,
                                   SessionMaterial material, qint64 eventId, qint64 sessionId);

// The byte-count texts of the current language: "B", "KB", "MB", "GB" ("Б", "КБ", "МБ", "ГБ").
struct MaterialSizeUnits {
  QString bytes;
  QString kilobytes;
  QString megabytes;
  QString gigabytes;
};
using MaterialSizeFormatter = std::function<QString(qint64 bytes, const MaterialSizeUnits& units)>;

// The application's way of writing byte sizes; empty until the application provides it (rows then show the
// file name alone).
extern const foundation::Provider<MaterialSizeFormatter> sessionMaterialSizeFormatterProvider;

// Where a downloaded material goes; empty until the application provides it (opening a file then fails
// with the error toast).
extern const foundation::Provider<MaterialFileShare> sessionMaterialShareProvider;

// The opener over the materials' own file cache (sessionMaterialCacheManagerProvider), the server-link opener
// and the hand-off. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<const SessionMaterialOpener>> sessionMaterialOpenerProvider;

}  // namespace halvoren
