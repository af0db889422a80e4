#include "app/features/family/application/my_family_controller.h"

#include "app/core/auth/current_user.h"
#include "app/features/family/data/family_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MyFamilyController::MyFamilyController(foundation::Ref& ref)
    : repository_(ref.watch(familyRepositoryProvider)) {}

QCoro::Task<MyFamily> MyFamilyController::build() {
  auto repository = repository_;
  const std::optional<qint64> userId = co_await ref().future(currentUserIdProvider);
  if (!userId) throw FamilyException(FamilyErrorReason::unauthorized, u"No signed-in user"_s);
  co_return co_await repository->getMyFamily();
}

QCoro::Task<> MyFamilyController::addChild(ChildDetails child) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  MyFamily family = co_await repository->addChild(std::move(child));
  if (alive) setData(std::move(family));
}

QCoro::Task<> MyFamilyController::updateChild(qint64 personId, ChildDetails child) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  MyFamily family = co_await repository->updateChild(personId, std::move(child));
  if (alive) setData(std::move(family));
}

QCoro::Task<> MyFamilyController::removeChild(qint64 personId) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  MyFamily family = co_await repository->removeChild(personId);
  if (alive) setData(std::move(family));
}

const foundation::AsyncNotifierProvider<MyFamilyController> myFamilyControllerProvider =
    foundation::AsyncNotifierProvider<MyFamilyController>::autoDispose(u"myFamilyControllerProvider"_s);

}  // namespace halvoren
