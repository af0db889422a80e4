#include "app/features/share_receive/application/share_receive_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/features/share_receive/application/share_intent_source.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

#include <QtCore/QUrl>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kShareReceiveArea = u"[ShareReceive]"_s;
const QString kShareRoute = u"/share"_s;

}  // namespace

bool isShareSignedIn(const AuthState& state) {
  return state.kind() == AuthState::Kind::Authenticated ||
         state.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
}

ShareReceiveController::ShareReceiveController(foundation::Ref& ref)
    : StateNotifier(std::nullopt), container_(&ref.container()), clock_(ref.read(foundation::clockProvider)) {
  ref.listen(authStateControllerProvider, [this](const std::optional<AuthState>& previous,
                                                 const AuthState& next) { sessionChanged(previous, next); });
  std::shared_ptr<ShareIntentSource> source = ref.read(shareIntentSourceProvider);
  if (!source) return;
  batches_ =
      source->laterBatches().listen([this](const QList<RawShareEntry>& entries) { receiveBatch(entries); },
                                    [](std::exception_ptr error) {
                                      foundation::debugPrint(kShareReceiveArea + u" later batch failed: "_s +
                                                             foundation::describeException(error));
                                    });
  foundation::spawn(consumeInitial(this, lifetimeToken(), std::move(source)), kShareReceiveArea);
}

QCoro::Task<> ShareReceiveController::consumeInitial(ShareReceiveController* self,
                                                     foundation::LifetimeToken alive,
                                                     std::shared_ptr<ShareIntentSource> source) {
  QList<RawShareEntry> entries;
  try {
    entries = co_await source->consumeInitial();
  } catch (const std::exception& e) {
    foundation::debugPrint(kShareReceiveArea + u" initial batch failed: "_s + QString::fromUtf8(e.what()));
    co_return;
  }
  if (!alive) co_return;
  self->receiveBatch(entries);
}

void ShareReceiveController::onDispose() {
  batches_.cancel();
  frameWaits_.clear();
}

void ShareReceiveController::receiveBatch(const QList<RawShareEntry>& entries) {
  if (std::optional<SharedPayload> payload = SharedPayload::normalize(entries)) receive(std::move(*payload));
}

void ShareReceiveController::receive(SharedPayload payload) {
  if (!mounted()) return;
  if (isShareSignedIn(container_->read(authStateControllerProvider))) {
    present(std::move(payload));
  } else {
    pending_ = std::move(payload);
  }
}

void ShareReceiveController::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
  if (next.kind() == AuthState::Kind::Unauthenticated) {
    setState(std::nullopt);
    if (previous && isShareSignedIn(*previous)) pending_.reset();
    return;
  }
  if (!isShareSignedIn(next) || !pending_) return;
  SharedPayload payload = std::move(*pending_);
  pending_.reset();
  present(std::move(payload));
}

void ShareReceiveController::present(SharedPayload payload) {
  setState(payload);
  std::erase_if(frameWaits_, [](const foundation::Timer& t) { return !t.isActive(); });
  // After the frame in which the state changed, so that the navigation does not land inside its rebuild.
  frameWaits_.push_back(
      clock_->singleShot(foundation::Duration(0), [this, payload] { openDispatcher(payload); }));
}

void ShareReceiveController::openDispatcher(const SharedPayload& payload) {
  if (state() != payload) return;
  std::shared_ptr<foundation::Router> router;
  try {
    router = container_->read(appRouterProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kShareReceiveArea + u" no router: "_s + QString::fromUtf8(e.what()));
    return;
  }
  if (!router || QUrl(router->location()).path() == kShareRoute) return;
  foundation::spawn(router->push(kShareRoute), kShareReceiveArea);
}

const foundation::NotifierProvider<ShareReceiveController> shareReceiveControllerProvider =
    foundation::NotifierProvider<ShareReceiveController>::keepAlive(
        QStringLiteral("shareReceiveControllerProvider"));

}  // namespace halvoren
