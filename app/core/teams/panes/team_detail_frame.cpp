#include "app/core/teams/panes/team_detail_frame.h"

#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

TeamDetailFrame makeTeamDetailFrame(QWidget* page, PullToRefresh::Refresh refresh) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  TeamDetailFrame frame;
  frame.bar = new HalvorenAppBar(page);
  column->addWidget(frame.bar);
  frame.area = makeTransparentScrollArea(page);
  frame.pull = new PullToRefresh(page);
  frame.pull->setBody(frame.area);
  frame.pull->setShortcutScope(page);
  frame.pull->setOnRefresh(std::move(refresh));
  column->addWidget(frame.pull, 1);
  return frame;
}

void setTeamEditPill(HalvorenAppBar* bar, std::optional<TeamEditPill> edit) {
  if (!edit) {
    bar->topBar()->setTrailing(nullptr);
    return;
  }
  auto* pill = new TopBarTextPill(edit->text);
  pill->setObjectName(edit->key);
  pill->setAccessibleName(edit->accessibleName);
  pill->setOnTap(std::move(edit->onTap));
  bar->topBar()->setTrailing(pill);
}

}  // namespace halvoren
