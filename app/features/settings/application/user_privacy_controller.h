// UserPrivacyController: the signed-in user's privacy settings as the server holds them, changed one setting
// at a time. A change shows at once (the optimistic value) and is then sent; the server's answer replaces it.
//
//   scope_.watch(userPrivacyControllerProvider, [this](const auto& value) { render(value); });
//   co_await container.read(userPrivacyControllerProvider.notifier())->setBirthYearVisible(false);
//
// Changes are not queued: each sends its PATCH at once, so answers may come back in another order. Each
// setting remembers the last change asked of it, and an answer never puts back a setting that a later change
// has touched or that a change still in flight will settle; a failed change reads the settings again under
// the same rule, so it too leaves the other changes alone. The setters fail with the request's failure after the settings were read again.
// Disposed with its last watcher; each opening reads afresh. UI thread only.
#pragma once

#include "app/features/settings/domain/presence_visibility.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "halvoren_api/model/users_models.h"

#include <array>
#include <functional>
#include <memory>

namespace halvoren {

class UserPrivacyRepository;

class UserPrivacyController : public foundation::AsyncNotifier<api::UserPrivacyResponse> {
 public:
  explicit UserPrivacyController(foundation::Ref& ref);

  QCoro::Task<api::UserPrivacyResponse> build() override;

  QCoro::Task<> setBirthYearVisible(bool value);
  QCoro::Task<> setMiddleNameVisible(bool value);
  QCoro::Task<> setShowPhoneToComembers(bool value);
  // Sent also when the value is already the current one; the screen then changes nothing.
  QCoro::Task<> setPresenceVisibility(PresenceVisibility visibility);

 private:
  enum Field { presence, birthYear, middleName, phone, fieldCount };

  QCoro::Task<> patch(Field field, std::function<void(api::UserPrivacyResponse&)> change,
                      api::UpdateUserPrivacyRequest request, bool optimistic);
  // Puts `server` in place, keeping each setting that a change issued after `sequence` has touched or that
  // a change still in flight will settle.
  void merge(const api::UserPrivacyResponse& server, qint64 sequence);
  static void copySetting(Field field, const api::UserPrivacyResponse& from, api::UserPrivacyResponse& to);
  QCoro::Task<> reread();

  std::shared_ptr<UserPrivacyRepository> repository_;
  qint64 issued_ = 0;
  // The number of the last change issued for each setting (0: none).
  std::array<qint64, fieldCount> lastChange_{};
  // The changes of each setting sent and not yet answered.
  std::array<int, fieldCount> pending_{};
};

extern const foundation::AsyncNotifierProvider<UserPrivacyController> userPrivacyControllerProvider;

}  // namespace halvoren
