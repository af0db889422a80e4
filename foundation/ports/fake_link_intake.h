// FakeLinkIntake: a LinkIntake for tests; the test sets the launch link and delivers later links by hand.
//
//   auto intake = std::make_shared<FakeLinkIntake>();
//   intake->launch = QUrl(u"https://halvoren.app/ivan"_s);
//   intake->deliver(QUrl(u"https://halvoren.app/grace/join"_s));   // reaches listeners on the next turn
//   intake->launchFails = true;                                      // launchLink() throws
//
// UI thread only.
#pragma once

#include "foundation/async/error.h"
#include "foundation/ports/link_intake.h"

namespace halvoren::foundation {

class FakeLinkIntake : public LinkIntake {
 public:
  std::optional<QUrl> launch;
  bool launchFails = false;
  int launchRequests = 0;

  QCoro::Task<std::optional<QUrl>> launchLink() override {
    ++launchRequests;
    if (launchFails) throw Error(QStringLiteral("launch link unavailable"));
    co_return std::optional<QUrl>(launch);
  }
  Stream<QUrl> laterLinks() override { return links_.stream(); }

  void deliver(QUrl url) { links_.add(std::move(url)); }

 private:
  StreamController<QUrl> links_;
};

}  // namespace halvoren::foundation
