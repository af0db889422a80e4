// The four boot legs of start-up and what they yield: the stored session tokens, the six boot settings with
// corruption recovery, the package version and the install id, read together, each bounded by its deadline
// and backed by its fallback; plus the push flag, false at once on this platform.
//
//   BootValues v = co_await readBootValues(clock, {tokenStore, database, readPackageInfo, installId},
//                                          reportDegradedLeg(breadcrumbs));
//   if (v.tokens) …                  // none when the read failed, found nothing or took longer than 20 s
//
// Never fails: a leg that fails or misses its deadline is reported and yields its fallback. A late leg keeps
// running and its result is dropped. UI thread only; the clock must outlive the legs.
#pragma once

#include "app/core/boot/boot_leg.h"
#include "app/core/config/app_version.h"
#include "app/core/platform/install_id.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/storage/db/boot_database_result.h"

#include "foundation/async/duration.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// The keys of the boot settings read, in the order they are asked for.
QStringList bootKvKeys();

inline constexpr foundation::Duration tokenStoreReadDeadline = std::chrono::seconds(20);
inline constexpr foundation::Duration bootKvDeadline = std::chrono::seconds(45);
inline constexpr foundation::Duration packageInfoDeadline = std::chrono::seconds(10);
inline constexpr foundation::Duration installIdDeadline = std::chrono::seconds(10);

struct BootLegSources {
  std::shared_ptr<TokenStore> tokenStore;
  std::shared_ptr<AppDatabase> database;
  std::function<QCoro::Task<AppVersion>()> readPackageInfo;
  std::shared_ptr<InstallId> installId;
};

struct BootValues {
  std::optional<AuthTokens> tokens;
  BootDatabaseResult bootKv;
  std::optional<AppVersion> version;
  std::optional<QString> installId;
  bool pushAvailable = false;
};

QCoro::Task<BootValues> readBootValues(foundation::Clock& clock, BootLegSources sources,
                                       BootReporter reporter);

}  // namespace halvoren
