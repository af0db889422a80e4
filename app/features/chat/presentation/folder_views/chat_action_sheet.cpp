#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

HalvorenFormRow* actionSheetRow(const ChatSheetAction& action, int index, QWidget* parent) {
  auto* row = new HalvorenFormRow(QString(), parent);
  auto* label = new KitLabel(
      action.label, TextStyles::body,
      action.destructive ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).destructive; })
                         : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelPrimary; }),
      row);
  row->setTitleWidget(label);
  row->setObjectName(action.key);
  row->setOnTap([row, index] { closeHalvorenSheet(row, index); });
  return row;
}

}  // namespace

ModalRoute* openChatActionSheet(QWidget* context, const QString& title, const QList<ChatSheetAction>& actions,
                                const QString& cancelLabel, const QString& cancelKey,
                                const QString& sheetKey) {
  SheetContentBuilder content = [actions, cancelLabel, cancelKey, sheetKey](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    body->setObjectName(sheetKey);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(12);
    QList<QWidget*> rows;
    for (int i = 0; i < actions.size(); ++i) rows.append(actionSheetRow(actions[i], i, body));
    if (!rows.isEmpty()) layout->addWidget(new HalvorenFormCard(rows, body));
    auto* cancel = new HalvorenFormRow(QString(), body);
    auto* cancelText = new KitLabel(
        cancelLabel, TextStyles::headline, [](const QWidget* w) { return colors(w).accent; }, cancel);
    cancelText->setAlignment(Qt::AlignCenter);
    cancel->setTitleWidget(cancelText);
    cancel->setObjectName(cancelKey);
    cancel->setOnTap([cancel] { closeModal(cancel); });
    layout->addWidget(new HalvorenFormCard({cancel}, body));
    new MenuKeys(body);
    return body;
  };
  ModalRoute* route = openHalvorenSheet(context, std::move(content), title);
  if (route) {
    if (auto* keys = route->content()->findChild<MenuKeys*>()) keys->focusOnOpen();
  }
  return route;
}

QCoro::Task<std::optional<int>> showChatActionSheet(QWidget* context, QString title,
                                                    QList<ChatSheetAction> actions, QString cancelLabel,
                                                    QString cancelKey, QString sheetKey) {
  ModalRoute* route = openChatActionSheet(context, title, actions, cancelLabel, cancelKey, sheetKey);
  if (!route) co_return std::nullopt;
  auto closed = route->result();
  std::any value = co_await closed;
  if (auto* index = std::any_cast<int>(&value)) co_return *index;
  co_return std::nullopt;
}

}  // namespace halvoren
