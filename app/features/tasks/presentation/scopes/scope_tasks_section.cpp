#include "app/features/tasks/presentation/scopes/scope_tasks_section.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/domain/task_statuses.h"
#include "app/features/tasks/presentation/scopes/scope_task_create.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_scopes_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kScopeSectionPreviewRows = 3;
constexpr int kScopeSectionHeaderHeight = 36;
constexpr double kScopeSectionChevron = 14;
constexpr double kScopeSectionGap = 8;
constexpr int kScopeSectionRowHeight = 48;

QFont scopeSectionHeaderFont(const QWidget* w) {
  QFont font = kitFont(w, TextStyles::footnoteMedium);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

// The section's tappable header line: the word and count, the overdue count in the danger colour, a chevron.
class ScopeTasksSectionHeader : public TapTarget {
 public:
  explicit ScopeTasksSectionHeader(QWidget* parent) : TapTarget(parent) {
    setObjectName(u"scope-tasks-section-header"_s);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setTexts(QString title, QString overdue) {
    title_ = std::move(title);
    overdue_ = std::move(overdue);
    setAccessibleName(overdue_.isEmpty() ? title_ : title_ + u' ' + overdue_);
    update();
  }
  QSize sizeHint() const override { return QSize(320, kScopeSectionHeaderHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, pillPath(rect()));
    const QFont font = scopeSectionHeaderFont(this);
    const double th = QFontMetricsF(font).height();
    const double top = (height() - th) / 2.0;
    const double chevronLeft = width() - kScopeSectionChevron - 4;
    double x = 4;
    const double titleWidth = std::min(textWidth(title_, font), chevronLeft - kScopeSectionGap - x);
    drawText(p, QRectF(x, top, titleWidth + 1, th + 2), title_, font, kitColors(this).labelSecondary,
             {.maxLines = 1, .wrap = false});
    x += titleWidth + kScopeSectionGap;
    if (!overdue_.isEmpty() && x < chevronLeft - kScopeSectionGap) {
      drawText(p, QRectF(x, top, chevronLeft - kScopeSectionGap - x, th + 2), overdue_, font,
               taskDanger(this), {.maxLines = 1, .wrap = false});
    }
    paintIcon(p,
              QRectF(chevronLeft, (height() - kScopeSectionChevron) / 2.0, kScopeSectionChevron,
                     kScopeSectionChevron),
              TaskGlyphs::caretRight, kScopeSectionChevron, kitColors(this).labelTertiary);
  }

 private:
  QString title_;
  QString overdue_;
};

ScopeTasksPreview ScopeTasksPreview::of(const QList<Task>& tasks, const foundation::DateTime& now,
                                        bool canCreate) {
  ScopeTasksPreview preview;
  if (tasks.isEmpty() && !canCreate) {
    preview.hidden = true;
    return preview;
  }
  for (const Task& task : tasks) {
    if (task.status == TaskStatuses::done) continue;
    ++preview.openCount;
    if (TaskStatuses::isOverdue(task.dueAt, now, task.status)) ++preview.overdueCount;
    if (preview.rows.size() < kScopeSectionPreviewRows) preview.rows.append(task);
  }
  preview.showAll = preview.openCount > kScopeSectionPreviewRows;
  preview.showAdd = canCreate;
  preview.showCard = !preview.rows.isEmpty() || preview.showAll || preview.showAdd;
  return preview;
}

ScopeTasksSection::ScopeTasksSection(foundation::ProviderContainer& container, QString scopeType,
                                     qint64 scopeId, QString scopeName, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      scopeType_(std::move(scopeType)),
      scopeId_(scopeId),
      scopeName_(std::move(scopeName)) {
  setObjectName(u"scope-tasks-section"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(6);
  header_ = new ScopeTasksSectionHeader(this);
  QPointer<ScopeTasksSection> self(this);
  header_->setOnTap([self] {
    if (self) self->openLocation(self->target(), std::any(self->scopeName_));
  });
  layout_->addWidget(header_);

  scope_.watch(scopeTasksProvider(TaskScopeKey{scopeType_, scopeId_}),
               [this](const foundation::AsyncValue<QList<Task>>& v) {
                 tasks_ = v.hasValue() ? *v.value() : QList<Task>{};
                 if (started_) render();
               });
  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    if (started_) render();
  });
  scope_.watch(canCreateScopeTaskProvider, [this](bool canCreate) {
    canCreate_ = canCreate;
    if (started_) render();
  });
  started_ = true;
  render();
}

foundation::DateTime ScopeTasksSection::now() const {
  if (clockNow_) return *clockNow_;
  return scope_.read(foundation::clockProvider)->now();
}

QString ScopeTasksSection::target() const {
  return scopeType_ == u"MINISTRY"_s ? AppRoutes::scopeMinistryTasksPath(scopeId_)
                                     : AppRoutes::scopeGroupTasksPath(scopeId_);
}

bool ScopeTasksSection::isOverdue(const Task& task) const {
  return TaskStatuses::isOverdue(task.dueAt, now(), task.status);
}

QString ScopeTasksSection::headerText() const {
  QString text = TasksScopesStrings::of(this).tasksScopeTitle().toUpper();
  if (preview_.openCount > 0) text += u" · "_s + QString::number(preview_.openCount);
  return text;
}

QString ScopeTasksSection::overdueText() const {
  if (preview_.overdueCount < 1) return {};
  return TasksScopesStrings::of(this).tasksScopeSectionOverdue(preview_.overdueCount);
}

void ScopeTasksSection::render() {
  preview_ = ScopeTasksPreview::of(tasks_, now(), canCreate_);
  setVisible(!preview_.hidden);
  header_->setTexts(headerText(), overdueText());
  // The rows come with the scope's tasks, after the page around was built: the card takes the old one's
  // place in the Tab order (under the header), and the keyboard on a row stays on its namesake.
  RebuiltPart rebuilt({card_});
  if (card_) layout_->removeWidget(card_);
  card_ = nullptr;
  if (preview_.hidden || !preview_.showCard) return;
  const TasksScopesStrings s = TasksScopesStrings::of(this);
  QPointer<ScopeTasksSection> self(this);
  QList<QWidget*> rows;
  for (const Task& task : std::as_const(preview_.rows)) {
    const bool overdue = isOverdue(task);
    auto* row = new TaskCardLine(taskStatusIcon(task.status), task.title, taskLabelPrimary);
    row->setIcon(taskStatusIcon(task.status), 20,
                 overdue ? TaskColorOf(taskDanger) : TaskColorOf(taskLabelSecondary));
    row->setMaxLines(1);
    row->setMinimumHeight(kScopeSectionRowHeight);
    row->setObjectName(u"scope-tasks-section-row-"_s + task.localKey);
    if (const std::optional<qint64> id = task.serverId) {
      const QString location = AppRoutes::taskPath(*id);
      row->setOnTap([self, location] {
        if (self) self->openLocation(location, {});
      });
    }
    rows << row;
  }
  if (preview_.showAll) {
    auto* all = new TaskCardLine(TaskGlyphs::allTasks, s.tasksScopeSectionAllTasks(), taskAccent);
    all->setIcon(TaskGlyphs::allTasks, 20, taskAccent);
    all->setChevron(true);
    all->setMinimumHeight(kScopeSectionRowHeight);
    all->setObjectName(u"scope-tasks-section-all"_s);
    all->setOnTap([self] {
      if (self) self->openLocation(self->target(), std::any(self->scopeName_));
    });
    rows << all;
  }
  if (preview_.showAdd) {
    auto* add = new TaskCardLine(TaskGlyphs::plus, s.tasksScopeSectionAddTask(), taskAccent);
    add->setIcon(TaskGlyphs::plus, 20, taskAccent);
    add->setMinimumHeight(kScopeSectionRowHeight);
    add->setObjectName(u"scope-tasks-section-add"_s);
    add->setOnTap([self] {
      if (self) self->create();
    });
    rows << add;
  }
  card_ = new HalvorenFormCard(rows, this);
  layout_->addWidget(card_);
  rebuilt.place(card_);
  rebuilt.handBack(card_);
}

void ScopeTasksSection::openLocation(const QString& location, std::any extra) {
  std::shared_ptr<foundation::Router> router;
  try {
    router = scope_.read(appRouterProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kTasksUiArea + u" no router: "_s + QString::fromUtf8(e.what()));
    return;
  }
  if (router) foundation::spawn(router->push(location, std::move(extra)), kTasksUiArea);
}

void ScopeTasksSection::create() { startScopeTaskCreate(this, &scope_.container(), scopeType_, scopeId_); }

}  // namespace halvoren
