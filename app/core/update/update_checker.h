// UpdateChecker: one evaluation of the release manifest against the running version, single-flight and
// cached.
//
//   UpdateChecker checker(source, UpdateChannel::linuxAppImage, AppVersion{u"1.4.2"_s, u"57"_s}, clock);
//   UpdateCheckResult r = co_await checker.check(/*force=*/false);
//
// A check while another runs shares its result; an unforced check returns a cached up-to-date or available
// result younger than six hours; an unavailable result is never reused. Failures become results, never
// throws. UI thread only. The checker must outlive the checks it runs (the controller keeps it in a
// shared_ptr).
#pragma once

#include "app/core/config/app_version.h"
#include "app/core/update/release_manifest_source.h"
#include "app/core/update/update_channel.h"
#include "app/core/update/update_check_result.h"
#include "foundation/async/shared_future.h"

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class UpdateChecker : public std::enable_shared_from_this<UpdateChecker> {
 public:
  static constexpr std::chrono::hours kFreshness{6};

  UpdateChecker(std::shared_ptr<ReleaseManifestSource> source, std::optional<UpdateChannel> channel,
                std::optional<AppVersion> version, std::shared_ptr<foundation::Clock> clock);

  QCoro::Task<UpdateCheckResult> check(bool force);

  std::optional<UpdateCheckResult> cached() const { return cached_; }

 private:
  static QCoro::Task<UpdateCheckResult> runAndCache(std::shared_ptr<UpdateChecker> self);
  QCoro::Task<UpdateCheckResult> run();
  UpdateCheckResult compare(const ReleaseChannelEntry& entry) const;
  bool isFresh(const UpdateCheckResult& result) const;

  std::shared_ptr<ReleaseManifestSource> source_;
  std::optional<UpdateChannel> channel_;
  std::optional<AppVersion> version_;
  std::shared_ptr<foundation::Clock> clock_;
  std::optional<UpdateCheckResult> cached_;
  std::optional<foundation::SharedFuture<UpdateCheckResult>> inFlight_;
};

}  // namespace halvoren
