#include "app/core/update/update_checker.h"

#include "app/core/update/version_compare.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_exception.h"

#include <nlohmann/json.hpp>

namespace halvoren {

using Reason = UpdateUnavailableReason;

UpdateChecker::UpdateChecker(std::shared_ptr<ReleaseManifestSource> source,
                             std::optional<UpdateChannel> channel, std::optional<AppVersion> version,
                             std::shared_ptr<foundation::Clock> clock)
    : source_(std::move(source)), channel_(channel), version_(std::move(version)), clock_(std::move(clock)) {}

QCoro::Task<UpdateCheckResult> UpdateChecker::check(bool force) {
  if (!channel_) {
    cached_ = UpdateCheckResult::unavailable(Reason::channelUnsupported, clock_->now());
    co_return UpdateCheckResult(*cached_);
  }
  if (!version_) {
    cached_ = UpdateCheckResult::unavailable(Reason::versionUnknown, clock_->now());
    co_return UpdateCheckResult(*cached_);
  }
  if (inFlight_) {
    auto pending = *inFlight_;
    co_return co_await pending;
  }
  if (!force && cached_ && isFresh(*cached_)) co_return UpdateCheckResult(*cached_);

  foundation::SharedFuture<UpdateCheckResult> future(runAndCache(shared_from_this()));
  if (!future.isReady()) inFlight_ = future;
  co_return co_await future;
}

QCoro::Task<UpdateCheckResult> UpdateChecker::runAndCache(std::shared_ptr<UpdateChecker> self) {
  std::optional<UpdateCheckResult> result;
  try {
    result = co_await self->run();
  } catch (...) {
    self->inFlight_.reset();
    throw;
  }
  self->cached_ = result;
  self->inFlight_.reset();
  co_return UpdateCheckResult(*result);
}

QCoro::Task<UpdateCheckResult> UpdateChecker::run() {
  try {
    const QString text = co_await source_->fetchRaw();
    const ReleaseManifest manifest = ReleaseManifest::parse(text);
    const auto entry = manifest.entryFor(*channel_);
    if (!entry) {
      co_return UpdateCheckResult::unavailable(
          manifest.hasMalformedEntry(*channel_) ? Reason::malformedManifest : Reason::channelMissing,
          clock_->now());
    }
    co_return compare(*entry);
  } catch (const foundation::HttpException&) {
    co_return UpdateCheckResult::unavailable(Reason::network, clock_->now());
  } catch (const ReleaseManifestFormatException&) {
    co_return UpdateCheckResult::unavailable(Reason::malformedManifest, clock_->now());
  } catch (const nlohmann::json::exception&) {
    co_return UpdateCheckResult::unavailable(Reason::malformedManifest, clock_->now());
  } catch (...) {
    co_return UpdateCheckResult::unavailable(Reason::unknown, clock_->now());
  }
}

UpdateCheckResult UpdateChecker::compare(const ReleaseChannelEntry& entry) const {
  const auto now = clock_->now();
  if (*channel_ == UpdateChannel::androidSite) {
    if (!entry.versionCode) return UpdateCheckResult::unavailable(Reason::malformedManifest, now);
    bool ok = false;
    const qint64 build = version_->buildNumber.trimmed().toLongLong(&ok);
    if (!ok) return UpdateCheckResult::unavailable(Reason::versionUnknown, now);
    return build >= *entry.versionCode ? UpdateCheckResult::upToDate(now)
                                       : UpdateCheckResult::available(entry, now);
  }
  if (!parseVersionComponents(version_->version))
    return UpdateCheckResult::unavailable(Reason::versionUnknown, now);
  const auto order = compareVersionStrings(entry.version, version_->version);
  if (!order) return UpdateCheckResult::unavailable(Reason::malformedManifest, now);
  return *order <= 0 ? UpdateCheckResult::upToDate(now) : UpdateCheckResult::available(entry, now);
}

bool UpdateChecker::isFresh(const UpdateCheckResult& result) const {
  if (result.kind == UpdateCheckKind::unavailable) return false;
  return clock_->now() - result.checkedAt <
         std::chrono::duration_cast<foundation::DateTime::Microseconds>(kFreshness);
}

}  // namespace halvoren
