#include "app/core/teams/panes/team_list_frame.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kPinGlyph = 0xE3E2;    // push-pin
constexpr char32_t kUnpinGlyph = 0xE3E4;  // push-pin-slash
}  // namespace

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

ModalRoute* openTeamPinMenu(QWidget* screen, const ActionMenuAnchor& at, const QString& prefix, bool pinned,
                            const QString& label, std::function<void()> toggle) {
  ActionMenuItems items;
  items.actions.append({.icon = pinned ? kUnpinGlyph : kPinGlyph,
                        .label = label,
                        .onSelected = std::move(toggle),
                        .key = prefix + u"-row-menu-pin"_s});
  return openActionMenu(screen, at, items, prefix + u"-row-menu"_s);
}

}  // namespace halvoren
