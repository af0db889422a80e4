// Where the scan screens meet the chat feature and the scanned-profile sheet. Each is empty until start-up
// wires it (app/main): the scanned-contact screen opens the chat a join or a connect ended in, or finds the
// personal chat with a person who shares a workspace with the user; the QR scanner opens the scanned user
// sheet for a profile link. While one is empty its action does nothing, so no screen pretends to have opened
// what does not exist.
//
//   const ScanChatOpener open = container.read(scanChatOpenerProvider);
//   if (open) co_await open(&container, this, chatId, ScanChatOpenMode::replace);
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

// replace: the chat takes the place of the screen asking; go: the chat is navigated to.
enum class ScanChatOpenMode { replace, go };

using ScanChatOpener = std::function<QCoro::Task<>(
    foundation::ProviderContainer* container, const QWidget* context, qint64 chatId, ScanChatOpenMode mode)>;
extern const foundation::Provider<ScanChatOpener> scanChatOpenerProvider;

// The id of the personal chat with `userId`, found or created; none when the chat service refused. Other
// failures pass through.
using ScanPersonalChatOpener = std::function<QCoro::Task<std::optional<qint64>>(qint64 userId)>;
extern const foundation::Provider<ScanPersonalChatOpener> scanPersonalChatOpenerProvider;

// What the scanned user sheet closed with; none when it was dismissed. The sheet reports a failed add itself
// and stays open, so "failed" never comes back.
enum class ScannedUserSheetResult { added, alreadyExists, self, notLinkable };
using ScannedUserSheetOpener =
    std::function<QCoro::Task<std::optional<ScannedUserSheetResult>>(QWidget* context, QString username)>;
extern const foundation::Provider<ScannedUserSheetOpener> scannedUserSheetOpenerProvider;

}  // namespace halvoren
