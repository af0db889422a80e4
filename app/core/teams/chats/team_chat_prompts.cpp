#include "app/core/teams/chats/team_chat_prompts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

QCoro::Task<std::optional<QString>> chooseTeamChatOption(QWidget* context, QString title,
                                                         QList<TeamChatChoice> choices,
                                                         KitLabel::ColorOf destructiveColor) {
  SheetContentBuilder content = [choices, destructiveColor](QWidget* sheet) -> QWidget* {
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 8, 16, 16);
    for (const TeamChatChoice& choice : choices) {
      auto* button = new KitTextButton(column);
      button->setObjectName(choice.key);
      button->setText(choice.label);
      button->setStyle(TextStyles::bodyMedium,
                       choice.destructive ? destructiveColor : KitLabel::ColorOf([](const QWidget* w) {
                         return colors(w).accent;
                       }));
      const QString answer = choice.answer;
      button->setOnTap([button, answer] { closeHalvorenSheet(button, answer); });
      layout->addWidget(button);
    }
    return column;
  };
  auto sheet = showHalvorenSheet<QString>(context, std::move(content), std::move(title));
  co_return co_await sheet;
}

QCoro::Task<bool> confirmTeamChatAction(QWidget* context, TeamChatConfirmation confirmation) {
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.secondaryLabel = std::move(confirmation.cancelLabel);
  options.primaryKey = std::move(confirmation.confirmKey);
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  auto shown =
      showHalvorenDialog(context, Icons::warning, std::move(confirmation.title), std::move(confirmation.text),
                         std::move(confirmation.confirmLabel), options);
  co_await shown;
  co_return *confirmed;
}

}  // namespace halvoren
