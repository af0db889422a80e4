// KeepAliveLink: keeps an auto-dispose member alive while nothing listens to it, until the link is closed.
//
// A build asks for one when its result is worth keeping after the screen that wanted it went away (a fetched
// preview, a loaded catalogue page):
//
//   auto link = ref.keepAlive();                   // the member now outlives its last listener
//   ref.own(clock.singleShot(5min, [link]() mutable { link.close(); }));
//
// Destroying a link does not close it; copies share one link, closed once. The link belongs to the build that
// made it: when the member is rebuilt or disposed the link has no effect any more. UI thread only.
#pragma once

#include <memory>

namespace halvoren::foundation {

namespace detail {
class ProviderElement;
}

class KeepAliveLink {
 public:
  KeepAliveLink() = default;

  void close();
  bool isOpen() const;

 private:
  friend class detail::ProviderElement;
  struct State;
  explicit KeepAliveLink(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace halvoren::foundation
