#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"

#include "app/core/platform/dialog_folders.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/features/chat/presentation/message_menus/poll_composer_form.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/locale_resolution.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFileDialog>

namespace halvoren {

namespace {

class SystemComposeDialogs final : public ChatComposeDialogs {
 public:
  SystemComposeDialogs(foundation::ProviderContainer* container, ContactPickerBuilder contactPicker)
      : container_(container), contactPicker_(std::move(contactPicker)) {}

  QCoro::Task<std::optional<AttachResult>> attachSheet(QWidget* context, AttachSheetMode mode) override {
    AttachSheetContent content;
    content.pollTab = [](QWidget* parent, std::function<void(std::any)> submit) -> QWidget* {
      auto* form = new PollComposerForm(parent);
      form->setOnSubmit([submit = std::move(submit)](const PollDraft& draft) { submit(std::any(draft)); });
      return form;
    };
    if (contactPicker_ && container_) {
      // One person with an account, sent as the chat's contact card.
      content.contactTab = [container = container_, build = contactPicker_](
                               QWidget* parent, std::function<void(std::any)> submit) -> QWidget* {
        const ChatComposerStrings s = ChatComposerStrings::of(parent);
        ContactPickerOptions options;
        options.onPick = [submit = std::move(submit)](const Contact& contact) { submit(std::any(contact)); };
        options.searchHint = s.attachContactSearch();
        options.emptyText = s.attachContactEmpty();
        options.errorText = s.attachContactLoadError();
        return build(*container, std::move(options), parent).widget;
      };
    }
    return showAttachSheet(context, mode, std::nullopt, std::move(content));
  }

  QCoro::Task<std::optional<QString>> askCaption(QWidget* context, QString initialCaption,
                                                 QList<CaptionItem> items) override {
    // Picture tiles decode on the image workers; dialogs made without a container show them empty.
    LocalImageDecoder decode = container_ ? container_->read(localImageDecoderProvider) : LocalImageDecoder{};
    return showMediaCaptionSheet(context, std::move(initialCaption), std::move(items), std::move(decode));
  }

  QCoro::Task<std::optional<QString>> pickFile(QWidget* context) override {
    // The dialog runs its own event loop: the bar may be gone when it returns, so nothing of it is used
    // after.
    const QString path =
        QFileDialog::getOpenFileName(context ? context->window() : nullptr, {}, pictureFolder());
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
  }

  QCoro::Task<QStringList> pickImages(QWidget* context) override {
    const QString filter =
        galleryFilterName(context) + QStringLiteral(" (*.jpg *.jpeg *.png *.gif *.webp *.bmp *.heic *.heif)");
    co_return QFileDialog::getOpenFileNames(context ? context->window() : nullptr, {}, pictureFolder(),
                                            filter);
  }

 private:
  foundation::ProviderContainer* container_ = nullptr;
  ContactPickerBuilder contactPicker_;

  static QString galleryFilterName(const QWidget* context) {
    return context ? ChatComposerStrings::of(context).attachGalleryFilter()
                   : ChatComposerStrings(lookupAppLocalizations(QStringLiteral("en"))).attachGalleryFilter();
  }
};

}  // namespace

std::shared_ptr<ChatComposeDialogs> systemComposeDialogs(foundation::ProviderContainer* container,
                                                         ContactPickerBuilder contactPicker) {
  return std::make_shared<SystemComposeDialogs>(container, std::move(contactPicker));
}

const foundation::Provider<std::shared_ptr<ChatComposeDialogs>> chatComposeDialogsProvider =
    foundation::Provider<std::shared_ptr<ChatComposeDialogs>>::keepAlive(
        QStringLiteral("chatComposeDialogsProvider"), [](foundation::Ref& ref) {
          return systemComposeDialogs(&ref.container(), ref.watch(contactPickerBuilderProvider));
        });

}  // namespace halvoren
