#include "app/core/platform/platform_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::Clipboard>> clipboardProvider =
    foundation::Provider<std::shared_ptr<foundation::Clipboard>>::keepAlive(
        QStringLiteral("clipboardProvider"), [](foundation::Ref&) -> std::shared_ptr<foundation::Clipboard> {
          return std::make_shared<foundation::QtClipboard>();
        });

const foundation::Provider<std::shared_ptr<const foundation::AppDirectories>> appDirectoriesProvider =
    foundation::Provider<std::shared_ptr<const foundation::AppDirectories>>::keepAlive(
        QStringLiteral("appDirectoriesProvider"),
        [](foundation::Ref&) -> std::shared_ptr<const foundation::AppDirectories> {
          return std::make_shared<foundation::QtAppDirectories>();
        });

const foundation::Provider<std::shared_ptr<foundation::ShareSheet>> shareSheetProvider =
    foundation::Provider<std::shared_ptr<foundation::ShareSheet>>::keepAlive(
        QStringLiteral("shareSheetProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<foundation::ShareSheet> {
          return std::make_shared<foundation::DesktopShareSheet>(ref.watch(clipboardProvider));
        });

const foundation::Provider<std::shared_ptr<const ClipboardMediaAccess>> clipboardMediaAccessProvider =
    foundation::Provider<std::shared_ptr<const ClipboardMediaAccess>>::keepAlive(
        QStringLiteral("clipboardMediaAccessProvider"), [](foundation::Ref& ref) {
          return std::make_shared<const ClipboardMediaAccess>(ref.watch(clipboardProvider),
                                                              ref.watch(foundation::clockProvider),
                                                              ref.watch(appDirectoriesProvider));
        });

const foundation::Provider<std::shared_ptr<foundation::ImagePicker>> imagePickerProvider =
    foundation::Provider<std::shared_ptr<foundation::ImagePicker>>::keepAlive(
        QStringLiteral("imagePickerProvider"), [](foundation::Ref&) { return makeFileDialogImagePicker(); });

const foundation::Provider<std::shared_ptr<foundation::ImageCropper>> imageCropperProvider =
    foundation::Provider<std::shared_ptr<foundation::ImageCropper>>::keepAlive(
        QStringLiteral("imageCropperProvider"),
        [](foundation::Ref&) -> std::shared_ptr<foundation::ImageCropper> {
          return std::make_shared<foundation::PassthroughImageCropper>();
        });

}  // namespace halvoren
