// The scan-token providers:
// - scanTokenRepositoryProvider: the repository on the shared HTTP client (auto-dispose);
// - scanJoinPreviewProvider(key): the join preview of a scanned person's church (auto-dispose; invalidating a
//   key loads it again);
// - myScanTokenProvider: the user's own current scan token, kept fresh while a screen watches it — each token
//   is replaced shortly before it expires; none when minting failed (auto-dispose).
//
//   scope_.watch(myScanTokenProvider, [this](const AsyncValue<std::optional<QString>>& t) { render(t); });
//   container.invalidate(scanJoinPreviewProvider({userId, workspaceId}));   // after a stale consent
//
// UI thread only.
#pragma once

#include "app/features/contacts/data/scan_token_repository.h"
#include "app/features/contacts/domain/scan_token_records.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

extern const foundation::Provider<std::shared_ptr<ScanTokenRepository>> scanTokenRepositoryProvider;
extern const foundation::FutureFamily<ScanJoinPreview, ScanJoinPreviewKey> scanJoinPreviewProvider;

// When the next token is minted: `expiresIn` less 10 s, kept between 30 s and 600 s.
foundation::Duration scanTokenRefreshDelay(qint64 expiresInSeconds);

class MyScanToken : public foundation::AsyncNotifier<std::optional<QString>> {
 public:
  explicit MyScanToken(foundation::Ref& ref);
  ~MyScanToken() override;

  QCoro::Task<std::optional<QString>> build() override;

 protected:
  void onDispose() override;

 private:
  QCoro::Task<std::optional<QString>> mintAndSchedule();
  void scheduleRefresh(qint64 expiresIn);
  QCoro::Task<> refresh();

  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer refreshTimer_;
  bool disposed_ = false;
};

extern const foundation::AsyncNotifierProvider<MyScanToken> myScanTokenProvider;

}  // namespace halvoren
