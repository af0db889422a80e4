#include "app/core/storage/media_cache/media_autoload_controller.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {

namespace {
std::optional<QString> flagRow(bool on) { return on ? std::nullopt : std::optional(QStringLiteral("0")); }
}  // namespace

QCoro::Task<MediaAutoloadPolicy> loadMediaAutoloadPolicy(std::shared_ptr<KvDao> kvDao) {
  const QStringList keys = mediaAutoloadKeys();
  QMap<QString, QString> rows = co_await kvDao->getMany(QSet<QString>(keys.begin(), keys.end()));
  co_return mediaAutoloadPolicyFromKvMap(rows);
}

MediaAutoloadController::MediaAutoloadController(std::shared_ptr<KvDao> kvDao)
    : StateNotifier(MediaAutoloadPolicy{}), kv_(std::move(kvDao)) {
  foundation::spawn(loadStored(generation_), QStringLiteral("[MediaAutoload]"));
}

MediaAutoloadController::MediaAutoloadController(foundation::Ref& ref)
    : MediaAutoloadController(ref.watch(kvDaoProvider)) {}

QCoro::Task<> MediaAutoloadController::loadStored(int generation) {
  auto alive = lifetimeToken();
  auto kv = kv_;
  std::optional<MediaAutoloadPolicy> stored;
  try {
    stored = co_await loadMediaAutoloadPolicy(kv);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[MediaAutoload] load failed: ") + QString::fromUtf8(e.what()));
  }
  if (!alive || !stored || generation != generation_) co_return;
  setState(*stored);
}

void MediaAutoloadController::replace(MediaAutoloadPolicy next) {
  ++generation_;
  setState(std::move(next));
}

QCoro::Task<> MediaAutoloadController::writeRow(QString key, std::optional<QString> value) {
  auto kv = kv_;
  if (value) {
    co_await kv->setString(key, *value);
  } else {
    co_await kv->remove(key);
  }
}

QCoro::Task<> MediaAutoloadController::setPhotos(AutoloadNetwork network, bool on) {
  replace(state().withRule(network, state().rule(network).withPhotos(on)));
  co_await writeRow(autoloadPhotosKey(network), flagRow(on));
}

QCoro::Task<> MediaAutoloadController::setVoice(AutoloadNetwork network, bool on) {
  replace(state().withRule(network, state().rule(network).withVoice(on)));
  co_await writeRow(autoloadVoiceKey(network), flagRow(on));
}

QCoro::Task<> MediaAutoloadController::setVideoMaxBytes(AutoloadNetwork network,
                                                        std::optional<qint64> bytes) {
  replace(state().withRule(network, state().rule(network).withVideoMaxBytes(bytes)));
  std::optional<QString> row;
  if (bytes != defaultVideoMaxBytes(network)) row = bytes ? QString::number(*bytes) : QStringLiteral("off");
  co_await writeRow(autoloadVideoMaxBytesKey(network), row);
}

QCoro::Task<> MediaAutoloadController::setFilesMaxBytes(AutoloadNetwork network,
                                                        std::optional<qint64> bytes) {
  replace(state().withRule(network, state().rule(network).withFilesMaxBytes(bytes)));
  std::optional<QString> row;
  if (bytes) row = QString::number(*bytes);
  co_await writeRow(autoloadFilesMaxBytesKey(network), row);
}

QCoro::Task<> MediaAutoloadController::setPersonalChats(bool on) {
  replace(state().copyWith(std::nullopt, std::nullopt, on));
  co_await writeRow(autoloadScopePersonalKey, flagRow(on));
}

QCoro::Task<> MediaAutoloadController::setGroupChats(bool on) {
  replace(state().copyWith(std::nullopt, std::nullopt, std::nullopt, on));
  co_await writeRow(autoloadScopeGroupsKey, flagRow(on));
}

QCoro::Task<> MediaAutoloadController::setChannelChats(bool on) {
  replace(state().copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, on));
  co_await writeRow(autoloadScopeChannelsKey, flagRow(on));
}

QCoro::Task<> MediaAutoloadController::resetToDefaults() {
  replace(MediaAutoloadPolicy{});
  const QStringList keys = mediaAutoloadKeys();
  auto kv = kv_;
  for (const QString& key : keys) co_await kv->remove(key);
}

const foundation::NotifierProvider<MediaAutoloadController> mediaAutoloadControllerProvider =
    foundation::NotifierProvider<MediaAutoloadController>::keepAlive(
        QStringLiteral("mediaAutoloadControllerProvider"));

}  // namespace halvoren
