#include "app/features/chat/create/create_chat_avatar_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/chat_create_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<CreateChatPhotoAction>> showCreateChatAvatarSheet(QWidget* context, QString title,
                                                                            bool hasPreview) {
  const ChatCreateStrings texts = ChatCreateStrings::of(context);
  SheetContentBuilder content = [texts, hasPreview](QWidget* sheet) -> QWidget* {
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 8, 16, 16);
    const auto action = [&](const QString& key, const QString& label,
                            std::function<QColor(const QWidget*)> color,
                            std::optional<CreateChatPhotoAction> value) {
      auto* button = new KitTextButton(column);
      button->setObjectName(key);
      button->setText(label);
      button->setStyle(TextStyles::bodyMedium, std::move(color));
      button->setOnTap([button, value] {
        if (value) {
          closeHalvorenSheet(button, *value);
        } else {
          closeModal(button);
        }
      });
      layout->addWidget(button);
    };
    action(
        u"create-chat-photo-choose"_s, texts.createChatChoosePhoto(),
        [](const QWidget* w) { return colors(w).accent; }, CreateChatPhotoAction::choose);
    if (hasPreview) {
      action(
          u"create-chat-photo-remove"_s, texts.createChatRemovePhoto(),
          [](const QWidget* w) { return colors(w).destructive; }, CreateChatPhotoAction::remove);
    }
    action(
        u"create-chat-photo-cancel"_s, texts.createChatCancel(),
        [](const QWidget* w) { return colors(w).textSecondary; }, std::nullopt);
    return column;
  };
  auto sheet = showHalvorenSheet<CreateChatPhotoAction>(context, std::move(content), std::move(title));
  co_return co_await sheet;
}

}  // namespace halvoren
