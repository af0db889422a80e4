#include "app/core/deeplink/deep_link_controller.h"

#include "app/core/deeplink/after_next_frame.h"
#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/link_target.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {
namespace {
using namespace Qt::StringLiterals;
const QString kArea = u"[deeplink]"_s;
}  // namespace

DeepLinkController::DeepLinkController(foundation::Ref& ref)
    : container_(&ref.container()),
      clock_(ref.watch(foundation::clockProvider)),
      externalLinks_(ref.watch(deepLinkExternalLinksProvider)) {
  auto intake = ref.watch(appLinksProvider);
  // Listeners and the subscription end with this build, before the controller itself goes.
  ref.own(intake->laterLinks().listen([this](const QUrl& uri) { handleSystemLink(uri); }));
  ref.listen(authStateControllerProvider,
             [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
  foundation::spawn(receiveLaunchLink(intake, ref.read(deferredLinkSourceProvider), lifetime_.token(), this),
                    kArea);
}

QCoro::Task<> DeepLinkController::receiveLaunchLink(std::shared_ptr<foundation::LinkIntake> intake,
                                                    std::shared_ptr<DeferredLinkSource> deferred,
                                                    foundation::LifetimeToken alive,
                                                    DeepLinkController* self) {
  std::optional<QUrl> launch;
  try {
    launch = co_await intake->launchLink();
  } catch (...) {
    co_return;  // no launch link: start-up goes on
  }
  if (!alive) co_return;
  if (launch) {
    self->handleSystemLink(*launch);
    co_return;
  }
  std::optional<HalvorenDeepLink> link;
  try {
    link = co_await deferred->consume();
  } catch (...) {
    co_return;
  }
  if (!alive || !link) co_return;
  self->handleProductLink(*link, /*tapped=*/false);
}

void DeepLinkController::openTappedUrl(const QUrl& uri) {
  if (auto link = parseHalvorenDeepLink(uri.toString(QUrl::FullyEncoded))) {
    handleProductLink(*link, /*tapped=*/true);
    return;
  }
  externalLinks_->openExternalLink(uri);  // false when refused or not opened; the tap just does nothing
}

void DeepLinkController::handleSystemLink(const QUrl& uri) {
  if (replayFilter_.isReplay(uri)) return;
  if (auto link = parseHalvorenDeepLink(uri.toString(QUrl::FullyEncoded))) {
    handleProductLink(*link, /*tapped=*/false);
    return;
  }
  // A page of the web host that the client does not know: the system handler would hand it straight back
  // to this client, so it is offered without it, which opens nothing.
  if (isHalvorenWebUrl(uri)) externalLinks_->openWebPage(uri, /*allowSystemHandler=*/false);
}

void DeepLinkController::handleProductLink(const HalvorenDeepLink& link, bool tapped) {
  if (sessionKind() == AuthState::Kind::AuthSessionResolving) {
    pending_ = link;
    return;
  }
  if (tapped) {
    if (auto nav = navigator()) nav->push(halvorenLinkRoute(link));
    return;
  }
  navigateTo(link);
}

void DeepLinkController::navigateTo(const HalvorenDeepLink& link) {
  auto nav = navigator();
  if (!nav) return;
  const QString location = halvorenLinkRoute(link);
  if (sessionKind() == AuthState::Kind::Authenticated) {
    nav->openOnStack(location);
  } else {
    nav->go(location);
  }
}

void DeepLinkController::sessionChanged(const AuthState& next) {
  switch (next.kind()) {
    case AuthState::Kind::Unauthenticated:
      pending_.reset();
      replayFilter_ = LaunchLinkReplayFilter();
      return;
    case AuthState::Kind::AuthSessionResolving:
      return;
    case AuthState::Kind::Authenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace:
      break;
  }
  if (!pending_) return;
  const HalvorenDeepLink link = *std::exchange(pending_, std::nullopt);
  std::erase_if(frameWaits_, [](const foundation::Timer& t) { return !t.isActive(); });
  frameWaits_.push_back(afterNextFrame(*clock_, [this, link] { navigateTo(link); }));
}

AuthState::Kind DeepLinkController::sessionKind() const {
  return container_->read(authStateControllerProvider).kind();
}

std::shared_ptr<DeepLinkNavigator> DeepLinkController::navigator() const {
  try {
    return container_->read(deepLinkNavigatorProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" no navigator: "_s + QString::fromUtf8(e.what()));
    return nullptr;
  }
}

const foundation::Provider<std::shared_ptr<DeepLinkController>> deepLinkControllerProvider =
    foundation::Provider<std::shared_ptr<DeepLinkController>>::keepAlive(
        QStringLiteral("deepLinkControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<DeepLinkController>(ref); });

}  // namespace halvoren
