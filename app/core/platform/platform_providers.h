// The platform ports as providers: the clipboard, the application's folders and the share menu. Tests
// override them with the fakes from foundation/ports.
//
//   auto clip = ref.watch(clipboardMediaAccessProvider);
//   ProviderContainer c({clipboardProvider.overrideWithValue(std::make_shared<FakeClipboard>())});
//
// UI thread only; each lives as long as the container.
#pragma once

#include "app/core/platform/clipboard_media.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/qt_clipboard.h"
#include "foundation/ports/share_sheet.h"

#include <memory>

namespace halvoren {

inline const auto clipboardProvider = foundation::Provider<std::shared_ptr<foundation::Clipboard>>::keepAlive(
    QStringLiteral("clipboardProvider"), [](foundation::Ref&) -> std::shared_ptr<foundation::Clipboard> {
      return std::make_shared<foundation::QtClipboard>();
    });

inline const auto appDirectoriesProvider =
    foundation::Provider<std::shared_ptr<const foundation::AppDirectories>>::keepAlive(
        QStringLiteral("appDirectoriesProvider"),
        [](foundation::Ref&) -> std::shared_ptr<const foundation::AppDirectories> {
          return std::make_shared<foundation::QtAppDirectories>();
        });

inline const auto shareSheetProvider =
    foundation::Provider<std::shared_ptr<foundation::ShareSheet>>::keepAlive(
        QStringLiteral("shareSheetProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<foundation::ShareSheet> {
          return std::make_shared<foundation::DesktopShareSheet>(ref.watch(clipboardProvider));
        });

inline const auto clipboardMediaAccessProvider =
    foundation::Provider<std::shared_ptr<const ClipboardMediaAccess>>::keepAlive(
        QStringLiteral("clipboardMediaAccessProvider"), [](foundation::Ref& ref) {
          return std::make_shared<const ClipboardMediaAccess>(ref.watch(clipboardProvider),
                                                              ref.watch(foundation::clockProvider),
                                                              ref.watch(appDirectoriesProvider));
        });

}  // namespace halvoren
