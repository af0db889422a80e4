// ChatComposeDialogs: the windows the bottom bar opens on its way to an attachment — the attach sheet, the
// caption sheet and the system file and image pickers — behind one small port, so that a test answers them
// instead of a person. The default member shows the real sheets and the system file dialog, with the
// address book's contact picker in the attach sheet's Contact tab.
//
//   auto dialogs = container.read(chatComposeDialogsProvider);
//   std::optional<QString> path = co_await dialogs->pickFile(this);
//
// UI thread only; `context` must be alive when a call starts.
#pragma once

#include "app/features/chat/presentation/composer/attach_sheet.h"
#include "app/features/chat/presentation/composer/media_caption_sheet.h"
#include "app/features/contacts/application/contact_picker_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

class ChatComposeDialogs {
 public:
  virtual ~ChatComposeDialogs() = default;

  // The attach sheet in `mode` (the chat's by default); its poll tab hands back a PollDraft. None when
  // dismissed.
  virtual QCoro::Task<std::optional<AttachResult>> attachSheet(
      QWidget* context, AttachSheetMode mode = AttachSheetMode::chat) = 0;
  // The caption, possibly empty; none when the member cancelled.
  virtual QCoro::Task<std::optional<QString>> askCaption(QWidget* context, QString initialCaption,
                                                         QList<CaptionItem> items) = 0;
  // One file; none when nothing was picked.
  virtual QCoro::Task<std::optional<QString>> pickFile(QWidget* context) = 0;
  // Any number of pictures; empty when nothing was picked.
  virtual QCoro::Task<QStringList> pickImages(QWidget* context) = 0;
};

// The real sheets; the attach sheet's Contact tab holds the address book's picker when one is registered
// (`contactPicker`, built in `container`), else it stays empty.
std::shared_ptr<ChatComposeDialogs> systemComposeDialogs(foundation::ProviderContainer* container = nullptr,
                                                         ContactPickerBuilder contactPicker = {});

extern const foundation::Provider<std::shared_ptr<ChatComposeDialogs>> chatComposeDialogsProvider;

}  // namespace halvoren
