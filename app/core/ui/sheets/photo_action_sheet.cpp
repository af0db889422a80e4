#include "app/core/ui/sheets/photo_action_sheet.h"

#include "app/core/ui/sheets/action_sheet.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<PhotoSheetAction>> showPhotoActionSheet(QWidget* context,
                                                                  PhotoActionSheetTexts texts,
                                                                  QString keyPrefix, bool canRemove) {
  ActionSheet sheet{.title = std::move(texts.title),
                    .message = std::nullopt,
                    .actions = {{texts.choose, keyPrefix + u"-choose"_s, ActionSheetTone::accent}},
                    .cancelLabel = texts.cancel,
                    .cancelKey = keyPrefix + u"-cancel"_s,
                    .sheetKey = {}};
  QList<PhotoSheetAction> values{PhotoSheetAction::choose};
  if (canRemove) {
    sheet.actions.append({texts.remove, keyPrefix + u"-remove"_s, ActionSheetTone::destructive});
    values.append(PhotoSheetAction::remove);
  }
  const std::optional<int> chosen = co_await showActionSheet(context, std::move(sheet));
  if (!chosen) co_return std::nullopt;
  co_return values.value(*chosen);
}

}  // namespace halvoren
