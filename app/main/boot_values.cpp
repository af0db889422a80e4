#include "app/main/boot_values.h"

#include "app/core/storage/db/boot_recovery.h"

#include <QtCore/QSet>

namespace halvoren {
namespace {

QCoro::Task<std::optional<AppVersion>> readVersion(std::function<QCoro::Task<AppVersion>()> read) {
  if (!read) throw foundation::StateError(QStringLiteral("no package information on this platform"));
  co_return co_await read();
}

QCoro::Task<std::optional<QString>> readInstallId(std::shared_ptr<InstallId> installId) {
  co_return co_await installId->getOrCreate();
}

QCoro::Task<BootDatabaseResult> readBootKv(foundation::Clock* clock, std::shared_ptr<AppDatabase> database) {
  const QStringList keys = bootKvKeys();
  co_return co_await readBootKvWithRecovery(*clock, std::move(database),
                                            QSet<QString>(keys.begin(), keys.end()));
}

}  // namespace

QStringList bootKvKeys() {
  return {QStringLiteral("settings.locale"),        QStringLiteral("settings.theme_mode"),
          QStringLiteral("settings.font_scale"),    QStringLiteral("settings.chat_bg_kind"),
          QStringLiteral("settings.chat_bg_color"), QStringLiteral("settings.chat_bg_image")};
}

QCoro::Task<BootValues> readBootValues(foundation::Clock& clock, BootLegSources sources,
                                       BootReporter reporter) {
  using MaybeTokens = std::optional<AuthTokens>;
  using MaybeVersion = std::optional<AppVersion>;
  using MaybeId = std::optional<QString>;

  // Every leg starts when it is created; they run together and are awaited one after another.
  std::function<QCoro::Task<MaybeTokens>()> tokensWork = [store = sources.tokenStore] {
    return store->read();
  };
  std::function<MaybeTokens()> tokensFallback = [] { return MaybeTokens(); };
  auto tokensLeg = runBootLeg<MaybeTokens>(
      clock, tokensWork, tokensFallback, QStringLiteral("tokenStore.read"), reporter, tokenStoreReadDeadline);

  std::function<QCoro::Task<BootDatabaseResult>()> kvWork = [clock = &clock, db = sources.database] {
    return readBootKv(clock, db);
  };
  std::function<BootDatabaseResult()> kvFallback = [db = sources.database] {
    return BootDatabaseResult{db, {}, BootDatabaseOutcome::slow};
  };
  auto kvLeg = runBootLeg<BootDatabaseResult>(clock, kvWork, kvFallback, QStringLiteral("bootKv"), reporter,
                                              bootKvDeadline);

  std::function<QCoro::Task<MaybeVersion>()> versionWork = [read = sources.readPackageInfo] {
    return readVersion(read);
  };
  std::function<MaybeVersion()> versionFallback = [] { return MaybeVersion(); };
  auto versionLeg = runBootLeg<MaybeVersion>(clock, versionWork, versionFallback,
                                             QStringLiteral("packageInfo"), reporter, packageInfoDeadline);

  std::function<QCoro::Task<MaybeId>()> idWork = [id = sources.installId] { return readInstallId(id); };
  std::function<MaybeId()> idFallback = [] { return MaybeId(); };
  auto idLeg = runBootLeg<MaybeId>(clock, idWork, idFallback, QStringLiteral("installId"), reporter,
                                   installIdDeadline);

  BootValues values;
  values.tokens = co_await tokensLeg;
  values.bootKv = co_await kvLeg;
  values.version = co_await versionLeg;
  values.installId = co_await idLeg;
  values.pushAvailable = false;  // no push service on this platform: no leg, no deadline
  co_return values;
}

}  // namespace halvoren
