#include "app/core/teams/panes/team_list_frame.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

void buildTeamListFrame(QWidget* screen, foundation::ProviderContainer& container, TeamListFrameParts parts) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(parts.searchBar);
  column->addWidget(parts.searchRow);
  // Pulling the list, its empty or error state, or F5 refreshes what the screen shows.
  auto* pull = new PullToRefresh(body);
  pull->setBody(parts.stack);
  pull->setShortcutScope(screen);
  pull->setOnRefresh(std::move(parts.refresh));
  column->addWidget(pull, 1);
  parts.search->setScrollController(parts.list);
  auto* back = new ListSearchBackHandler(parts.search, body);
  auto* binding =
      new ScrollToTopBinding(container.read(scrollToTopRegistryProvider), parts.list, parts.slot, back);
  auto* outer = new QVBoxLayout(screen);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding);
}

QWidget* teamSearchRow(QWidget* screen, ListSearchController* search, const QString& hint,
                       const QString& prefix, int inset, int bottom) {
  auto* row = new ListSearchRow(search, hint, screen);
  row->setObjectName(prefix + u"-search-row"_s);
  auto* box = new QWidget(screen);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(inset, 0, inset, bottom);
  layout->addWidget(row);
  return box;
}

KitLabel* teamPartialSearchHint(QWidget* parent, const QString& prefix) {
  auto* hint = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  hint->setObjectName(prefix + u"-search-partial-hint"_s);
  hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  hint->setMaxLines(3);
  return hint;
}

QWidget* teamPinSheetContent(QWidget* sheet, const QString& prefix, const QString& actionLabel,
                             const QString& cancel, int inset) {
  auto* list = new QWidget(sheet);
  list->setObjectName(prefix + u"-action-sheet"_s);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(inset, 0, inset, 12);
  auto* action = new KitTextButton(list);
  action->setObjectName(prefix + u"-action-sheet-pin"_s);
  action->setText(actionLabel);
  action->setStyle(TextStyles::body, [](const QWidget* w) { return colors(w).accent; });
  action->setOnTap([list] { closeHalvorenSheet(list, true); });
  column->addWidget(action);
  auto* dismiss = new KitTextButton(list);
  dismiss->setObjectName(prefix + u"-action-sheet-cancel"_s);
  dismiss->setText(cancel);
  dismiss->setStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  dismiss->setOnTap([list] {
    if (auto* route = ModalRoute::of(list)) route->close();
  });
  column->addWidget(dismiss);
  new MenuKeys(list);
  return list;
}

}  // namespace halvoren
