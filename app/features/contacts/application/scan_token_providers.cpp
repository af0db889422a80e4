#include "app/features/contacts/application/scan_token_providers.h"

#include "app/core/api/api_providers.h"
#include "app/features/contacts/data/scan_token_exception.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<ScanJoinPreview> loadScanJoinPreview(foundation::Ref ref, ScanJoinPreviewKey key) {
  auto repository = ref.watch(scanTokenRepositoryProvider);
  co_return co_await repository->joinPreview(key.targetUserId, key.workspaceId);
}

}  // namespace

const foundation::Provider<std::shared_ptr<ScanTokenRepository>> scanTokenRepositoryProvider =
    foundation::Provider<std::shared_ptr<ScanTokenRepository>>::autoDispose(
        u"scanTokenRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<ScanTokenRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<ScanJoinPreview, ScanJoinPreviewKey> scanJoinPreviewProvider =
    foundation::FutureFamily<ScanJoinPreview, ScanJoinPreviewKey>::autoDispose(u"scanJoinPreviewProvider"_s,
                                                                               loadScanJoinPreview);

foundation::Duration scanTokenRefreshDelay(qint64 expiresInSeconds) {
  const qint64 seconds = std::clamp<qint64>(expiresInSeconds - 10, 30, 600);
  return std::chrono::duration_cast<foundation::Duration>(std::chrono::seconds(seconds));
}

MyScanToken::MyScanToken(foundation::Ref& ref) : clock_(ref.watch(foundation::clockProvider)) {}

MyScanToken::~MyScanToken() {
  disposed_ = true;
  refreshTimer_.cancel();
}

QCoro::Task<std::optional<QString>> MyScanToken::build() { co_return co_await mintAndSchedule(); }

void MyScanToken::onDispose() {
  disposed_ = true;
  refreshTimer_.cancel();
}

QCoro::Task<std::optional<QString>> MyScanToken::mintAndSchedule() {
  auto alive = lifetime().token();
  auto repository = ref().read(scanTokenRepositoryProvider);
  std::optional<ScanMint> minted;
  try {
    minted = co_await repository->mint();
  } catch (const ScanTokenException&) {
    // The card falls back to the plain profile link until the next watcher builds a new notifier.
    co_return std::nullopt;
  }
  if (!alive) co_return std::nullopt;
  scheduleRefresh(minted->expiresIn);
  co_return minted->token;
}

void MyScanToken::scheduleRefresh(qint64 expiresIn) {
  if (disposed_) return;
  refreshTimer_.cancel();
  refreshTimer_ = clock_->singleShot(scanTokenRefreshDelay(expiresIn),
                                     [this] { foundation::spawn(refresh(), u"[ScanToken]"_s); });
}

QCoro::Task<> MyScanToken::refresh() {
  auto alive = lifetime().token();
  std::optional<QString> token;
  try {
    token = co_await mintAndSchedule();
  } catch (...) {
    // Only a failure the repository does not map gets here; the current token stays.
    co_return;
  }
  if (!alive || disposed_) co_return;
  setData(std::move(token));
}

const foundation::AsyncNotifierProvider<MyScanToken> myScanTokenProvider =
    foundation::AsyncNotifierProvider<MyScanToken>::autoDispose(u"myScanTokenProvider"_s);

}  // namespace halvoren
