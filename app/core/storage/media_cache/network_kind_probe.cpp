#include "app/core/storage/media_cache/network_kind_probe.h"

#include "foundation/async/spawn.h"

namespace halvoren {

namespace {

struct KindStreamState {
  std::shared_ptr<NetworkKindProbe> probe;
  foundation::StreamController<NetworkKind> out;
  foundation::Subscription changes;
  bool active = false;
};

QCoro::Task<> addCurrentKind(std::shared_ptr<KindStreamState> state) {
  const NetworkKind kind = co_await state->probe->currentKind();
  if (state->active) state->out.add(kind);
}

}  // namespace

NetworkKind networkKindOf(const QList<ConnectionType>& connections) {
  bool any = false;
  for (ConnectionType c : connections) {
    if (c == ConnectionType::mobile) return NetworkKind::mobile;
    if (c != ConnectionType::none) any = true;
  }
  return any ? NetworkKind::wifi : NetworkKind::offline;
}

foundation::Stream<NetworkKind> networkKindStream(std::shared_ptr<NetworkKindProbe> probe) {
  auto state = std::make_shared<KindStreamState>();
  state->probe = std::move(probe);
  std::weak_ptr<KindStreamState> weak = state;
  // The listen callback owns the state until the listener leaves (one listener per build of the provider).
  state->out.setOnListen([state] {
    state->active = true;
    std::weak_ptr<KindStreamState> inner = state;
    state->changes = state->probe->onChange().listen(
        [inner](NetworkKind kind) {
          if (auto s = inner.lock()) s->out.add(kind);
        },
        [](std::exception_ptr) {});
    foundation::spawn(addCurrentKind(state), QStringLiteral("[NetworkKind]"));
  });
  state->out.setOnCancel([weak] {
    if (auto s = weak.lock()) {
      s->active = false;
      s->changes.cancel();
      // Drops the listen callback's hold on the state, which otherwise keeps itself alive through the stream.
      s->out.setOnListen({});
    }
  });
  return state->out.stream();
}

}  // namespace halvoren
