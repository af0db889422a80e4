// LocaleController: the interface language the user chose, or none to follow the system's. Stored as the
// language code under "settings.locale".
//
//   container.read(localeControllerProvider);                 // std::optional<AppLocale>
//   co_await container.read(localeControllerProvider.notifier())->setLocale({u"ru"_s});
//
// Start-up hands over what its boot read found (initialLocaleProvider); when that read was too slow or
// failed, the controller reads the stored choice itself once, and a choice the user makes meanwhile wins.
// UI thread only; the provider lives as long as the container.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

// A locale that carries a language code only ("en", "ru", or whatever was stored).
struct AppLocale {
  QString languageCode;
  bool operator==(const AppLocale&) const = default;
};

inline const QString localeKvKey = QStringLiteral("settings.locale");

// None for an absent or empty code, else a locale of exactly that code (not checked against the supported
// ones).
std::optional<AppLocale> localeFromCode(const std::optional<QString>& code);

class LocaleController : public foundation::StateNotifier<std::optional<AppLocale>> {
 public:
  // `kv` gives the key-value DAO of the live database; it may throw when there is none.
  using KvSource = std::function<std::shared_ptr<KvDao>()>;

  LocaleController(std::optional<AppLocale> initial, KvSource kv);
  ~LocaleController() override;

  // Switches at once, then stores the code; a failed write reaches the caller and the new state stays.
  QCoro::Task<> setLocale(AppLocale locale);

 private:
  QCoro::Task<> recoverPersistedLocale();

  KvSource kv_;
  bool explicitChoice_ = false;
  foundation::Lifetime lifetime_;
};

// Overridden by start-up with localeFromCode of its boot read.
extern const foundation::Provider<std::optional<AppLocale>> initialLocaleProvider;

extern const foundation::NotifierProvider<LocaleController> localeControllerProvider;

}  // namespace halvoren
