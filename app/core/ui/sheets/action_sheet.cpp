#include "app/core/ui/sheets/action_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

KitLabel::ColorOf colorOf(ActionSheetTone tone) {
  switch (tone) {
    case ActionSheetTone::accent:
      return [](const QWidget* w) { return colors(w).accent; };
    case ActionSheetTone::destructive:
      return [](const QWidget* w) { return colors(w).destructive; };
    case ActionSheetTone::plain:
      break;
  }
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}

HalvorenFormRow* actionRow(const ActionSheetAction& action, int index, QWidget* parent) {
  auto* row = new HalvorenFormRow(QString(), parent);
  row->setTitleWidget(new KitLabel(action.label, TextStyles::body, colorOf(action.tone), row));
  row->setObjectName(action.key);
  row->setOnTap([row, index] { closeHalvorenSheet(row, index); });
  return row;
}

}  // namespace

ModalRoute* openActionSheet(QWidget* context, const ActionSheet& sheet) {
  if (!context) return nullptr;
  SheetContentBuilder content = [sheet](QWidget* parent) -> QWidget* {
    auto* body = new QWidget(parent);
    if (!sheet.sheetKey.isEmpty()) body->setObjectName(sheet.sheetKey);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(12);
    if (sheet.message) {
      auto* text = new KitLabel(
          *sheet.message, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
          body);
      text->setObjectName(sheet.sheetKey.isEmpty() ? QStringLiteral("action-sheet-message")
                                                   : sheet.sheetKey + QStringLiteral("-message"));
      text->setMaxLines(0);
      text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      layout->addWidget(text);
    }
    QList<QWidget*> rows;
    for (int i = 0; i < sheet.actions.size(); ++i) rows.append(actionRow(sheet.actions[i], i, body));
    if (!rows.isEmpty()) {
      auto* card = new HalvorenFormCard(rows, body);
      card->setOnSheet(true);
      layout->addWidget(card);
    }
    auto* cancel = new HalvorenFormRow(QString(), body);
    auto* cancelText = new KitLabel(
        sheet.cancelLabel, TextStyles::headline, [](const QWidget* w) { return colors(w).accent; }, cancel);
    cancelText->setAlignment(Qt::AlignCenter);
    cancel->setTitleWidget(cancelText);
    cancel->setObjectName(sheet.cancelKey);
    cancel->setOnTap([cancel] {
      if (auto* route = ModalRoute::of(cancel)) route->close();
    });
    auto* cancelCard = new HalvorenFormCard({cancel}, body);
    cancelCard->setOnSheet(true);
    layout->addWidget(cancelCard);
    new MenuKeys(body);
    // Opened by the pointer, the menu itself holds the keyboard until the first arrow: it says what it is.
    body->setAccessibleName(sheet.title);
    return body;
  };
  ModalRoute* route = openHalvorenSheet(context, std::move(content), sheet.title);
  if (route) {
    if (auto* keys = route->content()->findChild<MenuKeys*>()) keys->focusOnOpen();
  }
  return route;
}

QCoro::Task<std::optional<int>> showActionSheet(QWidget* context, ActionSheet sheet) {
  return awaitHalvorenSheet<int>(openActionSheet(context, sheet));
}

}  // namespace halvoren
