// The family for the screens: myFamilyControllerProvider holds the family — loading, the family, or the
// failure — built when first watched and again when the signed-in user changes or a screen invalidates it.
// Adding, changing or removing a child replaces the family with what the server answered; a failure is thrown
// to the caller and leaves the family as it was. The repository comes from familyRepositoryProvider
// (family_providers.h).
//
//   scope_.watch(myFamilyControllerProvider, [this](const AsyncValue<MyFamily>& v) { render(v); });
//   co_await container.read(myFamilyControllerProvider.notifier())->addChild(details);
//   container.invalidate(myFamilyControllerProvider);          // pull to refresh, Retry
//
// Auto-dispose, like its repository (the next watcher loads the family again). Without a signed-in user the
// value fails with FamilyException unauthorized "No signed-in user" and the server is not asked. UI thread
// only.
#pragma once

#include "app/features/family/application/family_providers.h"
#include "app/features/family/domain/family_member.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class MyFamilyController : public foundation::AsyncNotifier<MyFamily> {
 public:
  explicit MyFamilyController(foundation::Ref& ref);

  QCoro::Task<MyFamily> build() override;
  QCoro::Task<> addChild(ChildDetails child);
  QCoro::Task<> updateChild(qint64 personId, ChildDetails child);
  QCoro::Task<> removeChild(qint64 personId);

 private:
  std::shared_ptr<FamilyRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<MyFamilyController> myFamilyControllerProvider;

}  // namespace halvoren
