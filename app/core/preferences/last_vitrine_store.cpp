#include "app/core/preferences/last_vitrine_store.h"

namespace halvoren {
namespace {

const QString slugKey = QStringLiteral("vitrine.last_slug");
const QString nameKey = QStringLiteral("vitrine.last_name");

}  // namespace

QCoro::Task<std::optional<QString>> LastVitrineStore::read() { co_return co_await kv_->getString(slugKey); }

QCoro::Task<std::optional<VitrineMemory>> LastVitrineStore::readWithName() {
  const std::optional<QString> slug = co_await kv_->getString(slugKey);
  if (!slug) co_return std::nullopt;
  const std::optional<QString> name = co_await kv_->getString(nameKey);
  co_return VitrineMemory{name.value_or(*slug), *slug};
}

QCoro::Task<> LastVitrineStore::save(QString slug, QString name) {
  co_await kv_->setString(slugKey, slug);
  co_await kv_->setString(nameKey, name);
}

QCoro::Task<> LastVitrineStore::clear() {
  co_await kv_->remove(slugKey);
  co_await kv_->remove(nameKey);
}

QCoro::Task<std::optional<VitrineMemory>> loadLastVitrine(foundation::Ref ref) {
  auto store = ref.watch(lastVitrineStoreProvider);
  co_return co_await store->readWithName();
}

const foundation::Provider<std::shared_ptr<LastVitrineStore>> lastVitrineStoreProvider =
    foundation::Provider<std::shared_ptr<LastVitrineStore>>::keepAlive(
        QStringLiteral("lastVitrineStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<LastVitrineStore>(ref.watch(kvDaoProvider)); });

const foundation::FutureProvider<std::optional<VitrineMemory>> lastVitrineProvider =
    foundation::FutureProvider<std::optional<VitrineMemory>>::autoDispose(
        QStringLiteral("lastVitrineProvider"), loadLastVitrine);

}  // namespace halvoren
