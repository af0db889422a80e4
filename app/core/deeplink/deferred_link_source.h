// DeferredLinkSource: a link remembered from before installation, offered once per installation.
//
// It is built from three operations: fetch the raw link, read and write the "handled" marker (the secure
// entry "deeplink.deferred_handled", written as "1" and kept across sign-outs). The marker is written before
// the fetch, so even a failing source is asked only once. This platform has no such source: the provider's
// fetch yields nothing.
//
//   std::optional<HalvorenDeepLink> link = co_await container.read(deferredLinkSourceProvider)->consume();
//
// UI thread only; held as std::shared_ptr while consume() runs.
#pragma once

#include "app/core/deeplink/halvoren_deep_link.h"

#include "app/core/platform/secure/secure_storage_provider.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class DeferredLinkSource {
 public:
  using FetchRaw = std::function<QCoro::Task<std::optional<QString>>()>;
  using ReadMarker = std::function<QCoro::Task<bool>()>;
  using WriteMarker = std::function<QCoro::Task<>()>;

  DeferredLinkSource(FetchRaw fetchRaw, ReadMarker isHandled, WriteMarker markHandled);

  // The deferred link on the first call of an installation; nothing afterwards or without a link. A failure
  // of the fetch that is a halvoren::Error gives nothing; marker failures and other errors reach the caller.
  QCoro::Task<std::optional<HalvorenDeepLink>> consume();

  // The raw text as a link: trimmed, and percent-decoded when it was stored encoded ("https%3A…").
  static std::optional<HalvorenDeepLink> parseRaw(const QString& raw);

 private:
  FetchRaw fetchRaw_;
  ReadMarker isHandled_;
  WriteMarker markHandled_;
};

// The key of the handled marker in the secure storage.
QString deferredLinkHandledKey();
// The platform's source (none) with the marker in `storage`.
std::shared_ptr<DeferredLinkSource> deferredLinkSourceOn(std::shared_ptr<foundation::SecureStorage> storage);

extern const foundation::Provider<std::shared_ptr<DeferredLinkSource>> deferredLinkSourceProvider;

}  // namespace halvoren
