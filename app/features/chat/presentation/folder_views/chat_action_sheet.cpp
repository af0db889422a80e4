#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"

#include "app/core/ui/sheets/action_sheet.h"

namespace halvoren {

namespace {

ActionSheet chatActionSheet(const QString& title, const QList<ChatSheetAction>& actions,
                            const QString& cancelLabel, const QString& cancelKey, const QString& sheetKey) {
  ActionSheet sheet{.title = title,
                    .message = std::nullopt,
                    .actions = {},
                    .cancelLabel = cancelLabel,
                    .cancelKey = cancelKey,
                    .sheetKey = sheetKey};
  for (const ChatSheetAction& action : actions) {
    sheet.actions.append({action.label, action.key,
                          action.destructive ? ActionSheetTone::destructive : ActionSheetTone::plain});
  }
  return sheet;
}

}  // namespace

ModalRoute* openChatActionSheet(QWidget* context, const QString& title, const QList<ChatSheetAction>& actions,
                                const QString& cancelLabel, const QString& cancelKey,
                                const QString& sheetKey) {
  return openActionSheet(context, chatActionSheet(title, actions, cancelLabel, cancelKey, sheetKey));
}

QCoro::Task<std::optional<int>> showChatActionSheet(QWidget* context, QString title,
                                                    QList<ChatSheetAction> actions, QString cancelLabel,
                                                    QString cancelKey, QString sheetKey) {
  co_return co_await showActionSheet(context,
                                     chatActionSheet(title, actions, cancelLabel, cancelKey, sheetKey));
}

}  // namespace halvoren
