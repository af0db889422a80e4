#include "app/features/tasks/presentation/projects/board_move_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/projects/glyph_view.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/stage_dot.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/l10n/tasks_projects_strings.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

BoardMoveMenuBody::BoardMoveMenuBody(const QList<TaskStage>& stages, std::optional<qint64> currentStageId,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"move-menu"_s);
  QList<QWidget*> rows;
  for (const TaskStage& stage : stages) {
    auto* row = new HalvorenFormRow();
    row->setObjectName(u"move-menu-stage-"_s + QString::number(stage.id));
    row->setLeading(new StageDot(stage.color, 12));
    if (stage.id == currentStageId) {
      row->setTitleWidget(new KitLabel(stage.name, TextStyles::body, taskLabelSecondary));
      row->setValueWidget(new GlyphView(ProjectGlyphs::check, 18, taskAccent, IconStyle::bold));
    } else {
      row->setTitle(stage.name);
      row->setOnTap([row, stage] { closeHalvorenSheet(row, stage); });
    }
    rows << row;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 16);
  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  holderLayout->addWidget(new HalvorenFormCard(rows, holder));
  holderLayout->addStretch(1);
  setScrollPageWidget(scroll, holder);
  scroll->viewport()->setAutoFillBackground(false);
  layout->addWidget(scroll);
}

QCoro::Task<std::optional<TaskStage>> showBoardMoveSheet(QPointer<QWidget> context, QList<TaskStage> stages,
                                                         std::optional<qint64> currentStageId) {
  if (!context) co_return std::nullopt;
  const QString title = TasksProjectsStrings::of(context).tasksBoardMoveTitle();
  SheetContentBuilder body = [stages, currentStageId](QWidget* sheet) -> QWidget* {
    return new BoardMoveMenuBody(stages, currentStageId, sheet);
  };
  auto sheet = showHalvorenSheet<TaskStage>(context, std::move(body), title, 0.6);
  co_return co_await std::move(sheet);
}

}  // namespace halvoren
