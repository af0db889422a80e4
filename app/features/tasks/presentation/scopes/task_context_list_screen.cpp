#include "app/features/tasks/presentation/scopes/task_context_list_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_card_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kContextListBackGlyph = 0xE138;

}  // namespace

TaskContextListScreen::TaskContextListScreen(foundation::ProviderContainer& container,
                                             std::optional<QString> title,
                                             QString (*defaultTitle)(const QWidget*),
                                             SectionedTaskListConfig (*configOf)(const QWidget*),
                                             QWidget* parent)
    : QWidget(parent) {
  title_ = title && !title->isEmpty() ? *title : defaultTitle(this);
  topBar_ = new HalvorenTopBar(title_, this);
  auto* back = new AuthTopBarIconButton(kContextListBackGlyph, TasksCardStrings::of(this).taskCardBack());
  back->setObjectName(u"task-context-list-back"_s);
  foundation::ProviderContainer* c = &container;
  QPointer<TaskContextListScreen> self(this);
  back->setOnTap([c, self] {
    if (self) foundation::spawn(BackNavigation::popOrGo(*c, self, u"/tasks"_s), kTasksUiArea);
  });
  topBar_->setLeading(back);
  list_ = new SectionedTaskList(container, configOf(this), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar_);
  layout->addWidget(list_, 1);
}

QString TaskContextListScreen::title() const { return title_; }

void TaskContextListScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

}  // namespace halvoren
