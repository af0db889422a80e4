// ShareIntentSource: the system's channel for content shared from other applications — one batch that came
// with the start of the client (consumed once) and a stream of later batches. On this platform the system
// offers no such channel, and NoopShareIntentSource, what shareIntentSourceProvider gives, delivers nothing;
// content still reaches the intake from the app's own entry points (ShareReceiveController::receive).
//
//   auto source = ref.read(shareIntentSourceProvider);
//   QList<RawShareEntry> first = co_await source->consumeInitial();
//
// UI thread only.
#pragma once

#include "app/features/share_receive/domain/shared_payload.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class ShareIntentSource {
 public:
  virtual ~ShareIntentSource() = default;
  // The entries the client was started with; empty after the first call.
  virtual QCoro::Task<QList<RawShareEntry>> consumeInitial() = 0;
  virtual foundation::Stream<QList<RawShareEntry>> laterBatches() = 0;
};

class NoopShareIntentSource final : public ShareIntentSource {
 public:
  QCoro::Task<QList<RawShareEntry>> consumeInitial() override;
  foundation::Stream<QList<RawShareEntry>> laterBatches() override { return never_.stream(); }

 private:
  foundation::StreamController<QList<RawShareEntry>> never_;
};

extern const foundation::Provider<std::shared_ptr<ShareIntentSource>> shareIntentSourceProvider;

}  // namespace halvoren
