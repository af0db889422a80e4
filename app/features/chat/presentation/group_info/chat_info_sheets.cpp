#include "app/features/chat/presentation/group_info/chat_info_sheets.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/l10n/chat_group_info_strings.h"

#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNameMaxLength = 255;
constexpr int kDescriptionMaxLength = 500;

// The edit sheet's column; it owns the two text controllers, so they go when the sheet closes.
class ChatDetailsEditForm : public QWidget {
 public:
  ChatDetailsEditForm(const ChatDetailsEditTexts& texts, QWidget* parent)
      : QWidget(parent), name_(texts.name, this), description_(texts.description, this) {
    const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(12);
    auto* name = new HalvorenTextField(texts.nameLabel, &name_, this);
    name->setObjectName(texts.keyPrefix + u"-edit-name"_s);
    name->setMaxLength(kNameMaxLength);
    auto* description = new HalvorenTextField(s.chatInfoDescriptionField(), &description_, this);
    description->setObjectName(texts.keyPrefix + u"-edit-description"_s);
    description->setMaxLength(kDescriptionMaxLength);
    // The name's keyboard action moves on to the description.
    name->setOnSubmitted([description](const QString&) { description->input()->setFocus(); });
    auto* save = new PrimaryButton(s.chatInfoSave(), this);
    save->setObjectName(texts.keyPrefix + u"-edit-save"_s);
    save->setOnPressed([this] {
      closeHalvorenSheet(this, ChatDetailsEdit{name_.text(), description_.text()});
    });
    column->addWidget(name);
    column->addWidget(description);
    column->addSpacing(4);
    column->addWidget(save);
  }

 private:
  TextEditingController name_;
  TextEditingController description_;
};

}  // namespace

QCoro::Task<bool> confirmChatAction(QWidget* context, QString title, QString message, QString confirmLabel,
                                    bool destructive) {
  if (!context) co_return false;
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = destructive;
  options.secondaryLabel = ChatGroupInfoStrings::of(context).chatInfoCancel();
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  auto shown = showHalvorenDialog(context, destructive ? Icons::warning : Icons::info, std::move(title),
                                  std::move(message), std::move(confirmLabel), options);
  co_await shown;
  co_return *confirmed;
}

QCoro::Task<std::optional<ChatDetailsEdit>> showChatDetailsEditSheet(QWidget* context,
                                                                     ChatDetailsEditTexts texts) {
  auto shown = showHalvorenSheet<ChatDetailsEdit>(
      context, [texts](QWidget* sheet) -> QWidget* { return new ChatDetailsEditForm(texts, sheet); },
      ChatGroupInfoStrings::of(context).chatInfoEdit());
  co_return co_await shown;
}

QCoro::Task<std::optional<bool>> showHistoryVisibilitySheet(QWidget* context, bool current) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(context);
  const QList<ChoiceSheetOption> options{
      {s.groupInfoHistoryVisible(), u"group-info-history-visible"_s, current},
      {s.groupInfoHistoryHidden(), u"group-info-history-hidden"_s, !current}};
  const std::optional<int> picked =
      co_await showChoiceSheet(context, s.groupInfoHistory(), options, s.groupInfoHistoryNote());
  if (!picked) co_return std::nullopt;
  co_return *picked == 0;
}

}  // namespace halvoren
