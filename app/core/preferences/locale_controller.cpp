#include "app/core/preferences/locale_controller.h"

#include "foundation/async/spawn.h"

namespace halvoren {

std::optional<AppLocale> localeFromCode(const std::optional<QString>& code) {
  if (!code || code->isEmpty()) return std::nullopt;
  return AppLocale{*code};
}

LocaleController::LocaleController(std::optional<AppLocale> initial, KvSource kv)
    : StateNotifier(std::move(initial)), kv_(std::move(kv)) {
  if (!state()) foundation::spawn(recoverPersistedLocale(), QStringLiteral("[locale]"));
}

LocaleController::~LocaleController() = default;

QCoro::Task<> LocaleController::recoverPersistedLocale() {
  auto alive = lifetime_.token();
  std::shared_ptr<KvDao> kv;
  try {
    kv = kv_();
  } catch (...) {
    co_return;
  }
  std::optional<QString> stored;
  try {
    stored = co_await kv->getString(localeKvKey);
  } catch (...) {
    co_return;
  }
  if (!alive || explicitChoice_) co_return;
  const std::optional<AppLocale> recovered = localeFromCode(stored);
  if (recovered != state()) setState(recovered);
}

QCoro::Task<> LocaleController::setLocale(AppLocale locale) {
  explicitChoice_ = true;
  setState(locale);
  std::shared_ptr<KvDao> kv = kv_();
  co_await kv->setString(localeKvKey, locale.languageCode);
}

const foundation::Provider<std::optional<AppLocale>> initialLocaleProvider =
    foundation::Provider<std::optional<AppLocale>>::keepAlive(
        QStringLiteral("initialLocaleProvider"), [](foundation::Ref&) { return std::optional<AppLocale>(); });

const foundation::NotifierProvider<LocaleController> localeControllerProvider =
    foundation::NotifierProvider<LocaleController>::keepAlive(
        QStringLiteral("localeControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          return std::make_shared<LocaleController>(ref.watch(initialLocaleProvider),
                                                    [container] { return container->read(kvDaoProvider); });
        });

}  // namespace halvoren
