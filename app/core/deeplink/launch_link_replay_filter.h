// LaunchLinkReplayFilter: drops the second delivery of the launch link, which some systems hand over both as
// the launch link and again as the first later link.
//
// The first link after start (or after a sign-out, when the controller makes a fresh filter) is
// remembered; the next link is a replay when it is the same; from then on nothing is dropped.
//
//   LaunchLinkReplayFilter filter;
//   filter.isReplay(a);   // false (remembered)
//   filter.isReplay(a);   // true  (dropped)
//   filter.isReplay(a);   // false
//
// A plain value; UI thread.
#pragma once

#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

class LaunchLinkReplayFilter {
 public:
  bool isReplay(const QUrl& uri);

 private:
  std::optional<QUrl> remembered_;
  bool armed_ = false;
};

}  // namespace halvoren
