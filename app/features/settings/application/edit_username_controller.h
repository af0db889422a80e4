// EditUsernameController: the username editor. Each typed name is checked locally at once; a name that
// passes is looked up on the server 400 ms after the last key (GET /api/v1/user/username-availability);
// submit sends the change (PUT /api/v1/user/username) and reloads the cached own profile.
//
//   scope_.watch(editUsernameControllerProvider, [this](const EditUsernameState& s) { render(s); });
//   auto c = scope_.read(editUsernameControllerProvider.notifier());
//   c->onUsernameChanged(u"Anna_K"_s);          // kept as "anna_k"; checking, then available or taken
//   auto outcome = co_await c->submit(messages);
//
// Only the newest check's reply counts: every change of the text, a locally refused one included, makes the
// replies of earlier checks stale. Holds no texts of its own. Disposal cancels a pending check. UI thread only.
#pragma once

#include "app/core/utils/username_rules.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

struct EditUsernameState {
  QString username;  // lower-cased
  QString initialUsername;
  UsernameStatus status = UsernameStatus::idle;
  bool isSubmitting = false;
  std::optional<QString> inlineError;

  bool isDirty() const { return username != initialUsername; }
  bool canSave() const { return isDirty() && status == UsernameStatus::available && !isSubmitting; }
  bool operator==(const EditUsernameState&) const = default;
};

enum class EditUsernameSubmitOutcome { success, noChange, invalidInput, usernameRejected, failure };

struct EditUsernameMessages {
  QString fallback;
  QString invalid;
  QString taken;
};

class EditUsernameController : public foundation::StateNotifier<EditUsernameState> {
 public:
  static constexpr std::chrono::milliseconds kDebounce{400};

  explicit EditUsernameController(foundation::Ref& ref);

  void onUsernameChanged(const QString& text);
  QCoro::Task<EditUsernameSubmitOutcome> submit(EditUsernameMessages messages);

 protected:
  void onDispose() override;

 private:
  void patch(const std::function<void(EditUsernameState&)>& change);
  QCoro::Task<> check(QString name);

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer debounce_;
  qint64 checkSeq_ = 0;
};

extern const foundation::NotifierProvider<EditUsernameController> editUsernameControllerProvider;

}  // namespace halvoren
