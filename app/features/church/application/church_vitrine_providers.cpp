#include "app/features/church/application/church_vitrine_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/preferences/last_vitrine_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kVitrineArea = u"[church]"_s;

QCoro::Task<> rememberVitrine(std::shared_ptr<LastVitrineStore> store, QString slug, QString name) {
  std::exception_ptr failure;
  try {
    co_await store->save(std::move(slug), std::move(name));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(u"[church] could not remember the church page: "_s +
                           foundation::describeException(failure));
  }
}

QCoro::Task<> forgetVitrine(std::shared_ptr<LastVitrineStore> store, QString slug) {
  std::exception_ptr failure;
  try {
    if (co_await store->read() == slug) co_await store->clear();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(u"[church] could not forget the church page: "_s +
                           foundation::describeException(failure));
  }
}

}  // namespace

QCoro::Task<ChurchShowcase> loadChurchVitrine(foundation::Ref ref, QString slug) {
  auto store = ref.read(lastVitrineStoreProvider);
  auto repo = ref.read(churchVitrineRepositoryProvider);
  try {
    ChurchShowcase showcase = co_await repo->fetch(slug);
    foundation::spawn(rememberVitrine(store, slug, showcase.name), kVitrineArea);
    co_return showcase;
  } catch (const ChurchVitrineException& e) {
    if (e.reason() == ChurchVitrineErrorReason::notFound)
      foundation::spawn(forgetVitrine(store, slug), kVitrineArea);
    throw;
  }
}

QCoro::Task<HandleResolution> resolveHandle(foundation::Ref ref, QString handle) {
  auto repo = ref.read(churchVitrineRepositoryProvider);
  try {
    co_await repo->fetch(std::move(handle));
  } catch (const ChurchVitrineException& e) {
    if (e.reason() != ChurchVitrineErrorReason::notFound) throw;
    co_return HandleResolution::user;
  }
  co_return HandleResolution::church;
}

const foundation::Provider<std::shared_ptr<ChurchVitrineRepository>> churchVitrineRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChurchVitrineRepository>>::keepAlive(
        u"churchVitrineRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<ChurchVitrineRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<ChurchShowcase, QString> churchVitrineProvider =
    foundation::FutureFamily<ChurchShowcase, QString>::autoDispose(u"churchVitrineProvider"_s,
                                                                   loadChurchVitrine);

const foundation::FutureFamily<HandleResolution, QString> resolveHandleProvider =
    foundation::FutureFamily<HandleResolution, QString>::autoDispose(u"resolveHandleProvider"_s,
                                                                     resolveHandle);

}  // namespace halvoren
