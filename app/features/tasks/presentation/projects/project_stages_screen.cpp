#include "app/features/tasks/presentation/projects/project_stages_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/projects/board_moves.h"
#include "app/features/tasks/presentation/projects/glyph_view.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/project_writes.h"
#include "app/features/tasks/presentation/projects/stage_dot.h"
#include "app/features/tasks/presentation/projects/stage_sheets.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_projects_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The pill "Default" after the default stage's name.
class DefaultBadge : public QWidget {
 public:
  DefaultBadge(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
    setObjectName(u"stage-default-badge"_s);
    const QFont font = kitFont(this, TextStyles::caption);
    setFixedSize(static_cast<int>(std::ceil(textWidth(label_, font) + 16)), 22);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pillPath(rect()), kitColors(this).fillTertiary);
    const QFont font = kitFont(this, TextStyles::caption);
    const double th = textHeight(label_, font, width() - 16);
    drawText(p, QRectF(8, (height() - th) / 2, width() - 16, th + 2), label_, font, taskLabelSecondary(this),
             {.wrap = false});
  }

 private:
  QString label_;
};

// A round icon button of a stage row (delete).
class RowIconButton : public TapTarget {
 public:
  RowIconButton(char32_t glyph, std::function<QColor(const QWidget*)> color, QWidget* parent)
      : TapTarget(parent), glyph_(glyph), color_(std::move(color)) {
    setFixedSize(36, 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(p, circle);
    paintIcon(p, QRectF(rect()), glyph_, 18, color_(this));
  }

 private:
  char32_t glyph_;
  std::function<QColor(const QWidget*)> color_;
};

// The drag handle: a press starts the row's drag at once; moves and the release follow it.
class StageHandle : public QWidget {
 public:
  StageHandle(std::function<void(QPoint)> pressed, std::function<void(QPoint)> moved,
              std::function<void(QPoint)> released, QWidget* parent)
      : QWidget(parent),
        pressed_(std::move(pressed)),
        moved_(std::move(moved)),
        released_(std::move(released)) {
    setFixedSize(36, 44);
    setCursor(Qt::OpenHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), ProjectGlyphs::dragHandle, 20, taskLabelTertiary(this), IconStyle::bold);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pressed_(e->globalPosition().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) moved_(e->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      auto released = released_;  // the screen may rebuild its rows meanwhile
      released(e->globalPosition().toPoint());
    }
  }

 private:
  std::function<void(QPoint)> pressed_, moved_, released_;
};

// One stage: a card-coloured box with a hairline border.
class StageRowBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    p.fillPath(shape, colors(this).card);
    p.setPen(QPen(kitColors(this).separator, 1));
    p.drawPath(shape);
  }
};

class DropIndicator : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pillPath(rect()), colors(this).accent);
  }
};

}  // namespace

ProjectStagesScreen::ProjectStagesScreen(foundation::ProviderContainer& container, qint64 projectId,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), projectId_(projectId) {
  setObjectName(u"project-stages"_s);
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new HalvorenTopBar(s.tasksProjectStages(), this);
  auto* back = new TopBarBackButton;
  back->setObjectName(u"project-stages-back"_s);
  QPointer<ProjectStagesScreen> self(this);
  back->setOnTap([self] {
    if (self) {
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self,
                                                AppRoutes::taskProjectPath(self->projectId_)),
                        kTasksUiArea);
    }
  });
  bar->setLeading(back);
  auto* add = new AuthTopBarIconButton(ProjectGlyphs::plus, s.tasksStagesAdd());
  add->setObjectName(u"stage-add-button"_s);
  add->setToolTip(s.tasksStagesAdd());
  add->setOnTap([self] {
    if (self) foundation::spawn(self->addStage(), kTasksUiArea);
  });
  bar->setTrailing(add);
  layout->addWidget(bar);

  auto* content = new QWidget(this);
  stack_ = new QStackedLayout(content);
  loading_ = new QWidget(content);
  loading_->setObjectName(u"project-stages-loading"_s);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  stack_->addWidget(loading_);

  auto* scroll = new ScrollPageArea(content);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_ = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(16, 12, 16, 28);
  bodyLayout->setSpacing(12);
  auto* hint = new KitLabel(s.tasksStagesHint(), TextStyles::footnote, taskLabelSecondary, body_);
  hint->setObjectName(u"stages-hint"_s);
  hint->setMaxLines(3);
  bodyLayout->addWidget(hint);
  list_ = new QWidget(body_);
  list_->setObjectName(u"stages-reorderable"_s);
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(8);
  bodyLayout->addWidget(list_);
  bodyLayout->addStretch(1);
  indicator_ = new DropIndicator(list_);
  indicator_->setObjectName(u"stages-drop-indicator"_s);
  indicator_->hide();
  setScrollPageWidget(scroll, body_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  stack_->addWidget(scroll);
  layout->addWidget(content, 1);

  scope_.watch(projectStagesProvider(projectId_), [this](const foundation::AsyncValue<QList<TaskStage>>& v) {
    if (!v.hasValue()) return;
    stages_ = *v.value();
    render();
  });
}

void ProjectStagesScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void ProjectStagesScreen::render() {
  if (!stages_) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (draggedRow_) return;  // shown again when the drag ends
  for (QWidget* row : std::as_const(rowWidgets_)) row->deleteLater();
  rowWidgets_.clear();
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectStagesScreen> self(this);
  for (int i = 0; i < stages_->size(); ++i) {
    const TaskStage stage = stages_->at(i);
    const QString id = QString::number(stage.id);
    auto* row = new StageRowBox(list_);
    row->setObjectName(u"stage-row-"_s + id);
    row->setMinimumHeight(56);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 6, 4, 6);
    h->setSpacing(4);
    auto* dot = new StageDot(stage.color, 22, row, 40);
    dot->setObjectName(u"stage-recolor-"_s + id);
    dot->setAccessibleName(s.tasksStagesColour());
    dot->setOnTap([self, stage] {
      if (self) foundation::spawn(self->recolorStage(stage), kTasksUiArea);
    });
    h->addWidget(dot);
    auto* name = new TapTarget(row);
    name->setObjectName(u"stage-rename-"_s + id);
    name->setAccessibleName(s.tasksStagesRename());
    name->setOnTap([self, stage] {
      if (self) foundation::spawn(self->renameStage(stage), kTasksUiArea);
    });
    auto* nameLayout = new QHBoxLayout(name);
    nameLayout->setContentsMargins(6, 0, 6, 0);
    nameLayout->setSpacing(8);
    auto* label = new KitLabel(stage.name, TextStyles::body, taskLabelPrimary, name);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    nameLayout->addWidget(label, 1);
    if (stage.isDefault) {
      auto* badge = new DefaultBadge(s.tasksStagesDefault(), name);
      badge->setAttribute(Qt::WA_TransparentForMouseEvents);
      nameLayout->addWidget(badge);
    }
    name->setMinimumHeight(44);
    h->addWidget(name, 1);
    if (!stage.isDefault) {
      auto* remove = new RowIconButton(ProjectGlyphs::trash, taskDanger, row);
      remove->setObjectName(u"stage-delete-"_s + id);
      remove->setAccessibleName(s.tasksStagesDelete());
      remove->setOnTap([self, stage] {
        if (self) foundation::spawn(self->deleteStage(stage), kTasksUiArea);
      });
      h->addWidget(remove);
    }
    auto* handle = new StageHandle(
        [self, i](QPoint at) {
          if (self) self->handlePressed(i, at);
        },
        [self](QPoint at) {
          if (self) self->handleMoved(at);
        },
        [self](QPoint at) {
          if (self) self->handleReleased(at);
        },
        row);
    handle->setObjectName(u"stage-handle-"_s + id);
    h->addWidget(handle);
    rows_->addWidget(row);
    rowWidgets_ << row;
  }
  stack_->setCurrentIndex(1);
}

int ProjectStagesScreen::gapAt(QPoint global) const {
  const int y = list_->mapFromGlobal(global).y();
  for (int i = 0; i < rowWidgets_.size(); ++i) {
    const QRect g = rowWidgets_[i]->geometry();
    if (y < g.center().y()) return i;
  }
  return static_cast<int>(rowWidgets_.size());
}

void ProjectStagesScreen::handlePressed(int index, QPoint global) {
  draggedRow_ = index;
  handleMoved(global);
}

void ProjectStagesScreen::handleMoved(QPoint global) {
  if (!draggedRow_) return;
  dropGap_ = gapAt(global);
  int y = 0;
  if (*dropGap_ < rowWidgets_.size()) {
    y = rowWidgets_[*dropGap_]->geometry().top() - 5;
  } else if (!rowWidgets_.isEmpty()) {
    y = rowWidgets_.last()->geometry().bottom() + 3;
  }
  indicator_->setGeometry(8, std::max(0, y), list_->width() - 16, 3);
  indicator_->show();
  indicator_->raise();
}

void ProjectStagesScreen::handleReleased(QPoint global) {
  if (!draggedRow_) return;
  const int from = *draggedRow_;
  const int to = gapAt(global);
  draggedRow_.reset();
  dropGap_.reset();
  indicator_->hide();
  QPointer<ProjectStagesScreen> self(this);
  // The rows are rebuilt after the handle's own event has returned.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) self->render();
      },
      Qt::QueuedConnection);
  foundation::spawn(reorder(from, to), kTasksUiArea);
}

QCoro::Task<> ProjectStagesScreen::addStage() {
  QPointer<ProjectStagesScreen> self(this);
  QPointer<QWidget> context(this);
  const QString title = TasksProjectsStrings::of(this).tasksStagesAdd();
  const QString empty;
  const std::optional<QString> name = co_await promptStageName(context, title, empty);
  if (!self || !name || name->isEmpty()) co_return;
  const qint64 projectId = projectId_;
  const QString text = *name;
  Action action = [projectId, text](std::shared_ptr<ProjectWrites> w) {
    return w->createStage(projectId, text);
  };
  auto writes = scope_.read(projectWritesProvider);
  co_await run(self, writes, action);
}

QCoro::Task<> ProjectStagesScreen::renameStage(TaskStage stage) {
  QPointer<ProjectStagesScreen> self(this);
  QPointer<QWidget> context(this);
  const QString title = TasksProjectsStrings::of(this).tasksStagesRename();
  const QString initial = stage.name;
  const std::optional<QString> name = co_await promptStageName(context, title, initial);
  if (!self || !name || name->isEmpty()) co_return;
  const qint64 projectId = projectId_;
  const QString text = *name;
  Action action = [projectId, stage, text](std::shared_ptr<ProjectWrites> w) {
    return w->renameStage(projectId, stage.id, text);
  };
  auto writes = scope_.read(projectWritesProvider);
  co_await run(self, writes, action);
}

QCoro::Task<> ProjectStagesScreen::recolorStage(TaskStage stage) {
  QPointer<ProjectStagesScreen> self(this);
  QPointer<QWidget> context(this);
  const std::optional<QString> current = stage.color;
  const std::optional<QString> color = co_await pickStageColor(context, current);
  if (!self || !color) co_return;
  const qint64 projectId = projectId_;
  const QString name = *color;
  Action action = [projectId, stage, name](std::shared_ptr<ProjectWrites> w) {
    return w->recolorStage(projectId, stage.id, name);
  };
  auto writes = scope_.read(projectWritesProvider);
  co_await run(self, writes, action);
}

QCoro::Task<> ProjectStagesScreen::deleteStage(TaskStage stage) {
  const qint64 projectId = projectId_;
  Action action = [projectId, stage](std::shared_ptr<ProjectWrites> w) {
    return w->deleteStage(projectId, stage.id);
  };
  auto writes = scope_.read(projectWritesProvider);
  co_await run(QPointer<ProjectStagesScreen>(this), writes, action);
}

QCoro::Task<> ProjectStagesScreen::reorder(int from, int to) {
  if (!stages_) co_return;
  QList<qint64> ids;
  for (const TaskStage& stage : *stages_) ids << stage.id;
  const QList<qint64> order = reorderedStageIds(ids, from, to);
  // A row put back where it was changes nothing: nothing is sent.
  if (order == ids) co_return;
  const qint64 projectId = projectId_;
  Action action = [projectId, order](std::shared_ptr<ProjectWrites> w) {
    return w->reorderStages(projectId, order);
  };
  auto writes = scope_.read(projectWritesProvider);
  co_await run(QPointer<ProjectStagesScreen>(this), writes, action);
}

QCoro::Task<> ProjectStagesScreen::run(QPointer<ProjectStagesScreen> self,
                                       std::shared_ptr<ProjectWrites> writes, Action action) {
  std::optional<QString> failure;
  try {
    co_await action(writes);
    co_return;
  } catch (const TasksException& e) {
    failure = e.message().value_or(QString());
  } catch (const std::exception&) {
    failure = QString();
  }
  if (!self) co_return;
  const QString message = failure->isEmpty() ? TasksProjectsStrings::of(self).tasksStagesFailed() : *failure;
  showAppToast(self, message, {.kind = FeedbackKind::info});
}

}  // namespace halvoren
