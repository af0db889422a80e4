#include "app/features/chat/presentation/create/create_chat_avatar_sheet.h"

#include "app/l10n/chat_create_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<CreateChatPhotoAction>> showCreateChatAvatarSheet(QWidget* context, QString title,
                                                                            bool hasPreview) {
  const ChatCreateStrings texts = ChatCreateStrings::of(context);
  auto sheet = showPhotoActionSheet(context,
                                    {.title = std::move(title),
                                     .choose = texts.createChatChoosePhoto(),
                                     .remove = texts.createChatRemovePhoto(),
                                     .cancel = texts.createChatCancel()},
                                    u"create-chat-photo"_s, hasPreview);
  co_return co_await sheet;
}

}  // namespace halvoren
