// The global layers of the root view: what HalvorApp puts around the router's pages and what it listens to
// for the whole life of the app (the search overlay and its Ctrl+K shortcut, the environment banner, the
// login-code dialog, in-app banners for incoming messages).
//
// A layer is a factory that gets the page content and returns what takes its place: a wrapper that owns the
// content (the environment banner), or the content itself for a layer that only listens or installs
// overlays and shortcuts on the root view. Layers listed first end up outermost. Start-up overrides
// rootLayerFactoriesProvider with the full list, keeping the two built here:
//
//   rootLayerFactoriesProvider.overrideWithValue(std::make_shared<const std::vector<RootLayerFactory>>(
//       std::vector<RootLayerFactory>{searchOverlayLayer, searchShortcutLayer, environmentBannerLayer(),
//                                     loginCodeDialogLayer, incomingMessageBannerLayer()}));
//
// Factories run once, on the UI thread, while HalvorApp is built; what they attach must live no longer than
// `context.app`.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace halvoren {

class HalvorApp;
struct SurfaceChatActivity;

struct RootLayerContext {
  foundation::ProviderContainer& container;
  HalvorApp* app;
  std::shared_ptr<foundation::Router> router;
};

using RootLayerFactory = std::function<QWidget*(RootLayerContext& context, QWidget* content)>;
using RootLayerList = std::shared_ptr<const std::vector<RootLayerFactory>>;

// The environment banner around the pages: a corner ribbon with the environment's name except in production.
RootLayerFactory environmentBannerLayer();
// The in-app banner for each chat activity that the desktop message notifier surfaces.
RootLayerFactory incomingMessageBannerLayer();

RootLayerList defaultRootLayers(foundation::Ref& ref);

extern const foundation::Provider<RootLayerList> rootLayerFactoriesProvider;

// Shows the in-app banner for `activity` over the router's root page: nothing for an activity meant for a
// desktop notification, or when no root view is mounted. A tap goes to the chat (the chat pane of the home
// screen on a two-pane window); the incoming-message alert sounds.
void presentIncomingMessage(const SurfaceChatActivity& activity,
                            const std::shared_ptr<foundation::Router>& router);

}  // namespace halvoren
