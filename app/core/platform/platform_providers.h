// The platform ports as providers: the clipboard, the application's folders, the share menu and the picture
// picker and cropper. Tests override them with the fakes from foundation/ports.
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
#include "foundation/ports/image_picker.h"
#include "foundation/ports/qt_clipboard.h"
#include "foundation/ports/share_sheet.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<foundation::Clipboard>> clipboardProvider;

extern const foundation::Provider<std::shared_ptr<const foundation::AppDirectories>> appDirectoriesProvider;

extern const foundation::Provider<std::shared_ptr<foundation::ShareSheet>> shareSheetProvider;

extern const foundation::Provider<std::shared_ptr<const ClipboardMediaAccess>> clipboardMediaAccessProvider;

// The desktop's picker: the system's open-file dialog filtered to pictures.
std::shared_ptr<foundation::ImagePicker> makeFileDialogImagePicker();

extern const foundation::Provider<std::shared_ptr<foundation::ImagePicker>> imagePickerProvider;

extern const foundation::Provider<std::shared_ptr<foundation::ImageCropper>> imageCropperProvider;

}  // namespace halvoren
