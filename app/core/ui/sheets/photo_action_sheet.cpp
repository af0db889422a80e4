#include "app/core/ui/sheets/photo_action_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

QCoro::Task<std::optional<PhotoSheetAction>> showPhotoActionSheet(QWidget* context,
                                                                  PhotoActionSheetTexts texts,
                                                                  QString keyPrefix, bool canRemove) {
  SheetContentBuilder content = [texts, keyPrefix, canRemove](QWidget* sheet) -> QWidget* {
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 8, 16, 16);
    const auto action = [&](const QString& name, const QString& label,
                            std::function<QColor(const QWidget*)> color,
                            std::optional<PhotoSheetAction> value) {
      auto* button = new KitTextButton(column);
      button->setObjectName(keyPrefix + QLatin1Char('-') + name);
      button->setText(label);
      button->setStyle(TextStyles::bodyMedium, std::move(color));
      button->setOnTap([button, value] {
        if (value) {
          closeHalvorenSheet(button, *value);
        } else if (auto* route = ModalRoute::of(button)) {
          route->close();
        }
      });
      layout->addWidget(button);
    };
    action(
        QStringLiteral("choose"), texts.choose, [](const QWidget* w) { return colors(w).accent; },
        PhotoSheetAction::choose);
    if (canRemove) {
      action(
          QStringLiteral("remove"), texts.remove, [](const QWidget* w) { return colors(w).destructive; },
          PhotoSheetAction::remove);
    }
    action(
        QStringLiteral("cancel"), texts.cancel, [](const QWidget* w) { return colors(w).textSecondary; },
        std::nullopt);
    new MenuKeys(column);
    return column;
  };
  auto sheet = showHalvorenSheet<PhotoSheetAction>(context, std::move(content), std::move(texts.title));
  co_return co_await sheet;
}

}  // namespace halvoren
