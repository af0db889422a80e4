// LinkIntake: links the operating system hands to the client — the link the process was started with, and
// links delivered while it runs (on the desktop: by a second start of the program).
//
//   std::optional<QUrl> first = co_await intake->launchLink();
//   Subscription s = intake->laterLinks().listen([](const QUrl& url) { handle(url); });
//
// LocalSocketLinkIntake is the desktop one (command line plus a single-instance channel); FakeLinkIntake is
// for tests. UI thread only; held as std::shared_ptr.
#pragma once

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

#include <QtCore/QUrl>

#include <optional>

namespace halvoren::foundation {

class LinkIntake {
 public:
  virtual ~LinkIntake() = default;
  // The link of this start, or none.
  virtual QCoro::Task<std::optional<QUrl>> launchLink() = 0;
  // Links that arrive later; replays nothing.
  virtual Stream<QUrl> laterLinks() = 0;
};

}  // namespace halvoren::foundation
