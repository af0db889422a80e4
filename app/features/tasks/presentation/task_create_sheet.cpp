#include "app/features/tasks/presentation/task_create_sheet.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet_header.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_due_sheet.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_preset_strip.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kAssigneeGlyph = 0xE4C4;
constexpr char32_t kDueChipGlyph = 0xE10A;
constexpr char32_t kProjectGlyph = 0xEB54;
constexpr char32_t kExpandGlyph = 0xE0A6;
// Where the header of the kit's sheet keeps its start button.
constexpr int kExpandButtonInset = 4;
constexpr double kChipIcon = 16;
constexpr double kChipPaddingX = 12;
constexpr int kChipHeight = 34;

}  // namespace

// A pill of the sheet's parameters: an icon and a label, tinted with the accent colour once set.
class TaskParamChip : public TapTarget {
 public:
  TaskParamChip(char32_t icon, QWidget* parent) : TapTarget(parent), icon_(icon) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  void setState(QString label, bool highlighted) {
    label_ = std::move(label);
    // Painted text: a reader hears the pill by what it shows.
    setAccessibleName(label_);
    highlighted_ = highlighted;
    updateGeometry();
    update();
  }
  QString label() const { return label_; }
  bool isHighlighted() const { return highlighted_; }
  QSize sizeHint() const override {
    const double w =
        2 * kChipPaddingX + kChipIcon + 6 + textWidth(label_, kitFont(this, TextStyles::footnoteMedium));
    return QSize(int(std::ceil(w)) + 2, kChipHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const QPainterPath shape = pillPath(box);
    const QColor tone = highlighted_ ? colors(this).accent : kitColors(this).labelSecondary;
    p.fillPath(shape, highlighted_ ? withOpacity(colors(this).accent, 0.12) : kitColors(this).fillTertiary);
    p.setPen(QPen(highlighted_ ? withOpacity(colors(this).accent, 0.4) : kitColors(this).separator, 0.5));
    p.drawPath(shape);
    paintInk(p, shape);
    const double mid = height() / 2.0;
    paintIcon(p, QRectF(kChipPaddingX, mid - kChipIcon / 2, kChipIcon, kChipIcon), icon_, kChipIcon, tone);
    const QFont font = kitFont(this, TextStyles::footnoteMedium);
    const double left = kChipPaddingX + kChipIcon + 6;
    const double th = QFontMetricsF(font).height();
    drawText(p, QRectF(left, mid - th / 2, width() - left, th + 2), label_, font, tone);
  }

 private:
  char32_t icon_;
  QString label_;
  bool highlighted_ = false;
};

QList<QString> TaskCreateSheet::suggestions(QWidget* context) {
  const TasksCardStrings s = TasksCardStrings::of(context);
  return {s.taskCreateSuggestionCall(), s.taskCreateSuggestionSunday(), s.taskCreateSuggestionBuy()};
}

TaskCreateSheet::TaskCreateSheet(foundation::ProviderContainer& container, TaskCreateSheetArgs args,
                                 QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)) {
  setObjectName(u"task-quick-add"_s);
  const TasksCardStrings s = TasksCardStrings::of(this);
  if (args_.initialTitle && !args_.initialTitle->isEmpty()) title_.setText(*args_.initialTitle);
  dueAt_ = args_.initialDueAt;
  dueLabel_ = args_.initialDueLabel;
  projectId_ = args_.initialProjectId;
  projectName_ = args_.initialProjectName;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 16);
  layout->setSpacing(12);
  strip_ = new TaskPresetStrip(this);
  layout->addWidget(strip_);

  auto* content = new QWidget(this);
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(16, 0, 16, 0);
  contentLayout->setSpacing(12);
  field_ = new HalvorenTextField(s.taskCreateTitleField(), &title_, content);
  field_->setObjectName(u"task-quick-add-title"_s);
  field_->setMaxLines(2);
  field_->setMinLines(1);
  field_->setAutofocus(true);
  field_->setOnSubmitted([this](const QString&) { foundation::spawn(submit(), kTasksUiArea); });
  contentLayout->addWidget(field_);
  contentLayout->addWidget(buildChips(content));
  if (args_.infoNote) {
    auto* note = new FeedbackInline(FeedbackKind::info, *args_.infoNote, content);
    note->setObjectName(u"task-quick-add-info"_s);
    contentLayout->addWidget(note);
  }
  create_ = new PrimaryButton(s.taskCreateCreate(), content);
  create_->setObjectName(u"task-quick-add-create"_s);
  contentLayout->addWidget(create_);
  layout->addWidget(content);
  placeExpandIn(parent);
  watchSources();
  renderChips();
}

// The assignee, due and project chips.
QWidget* TaskCreateSheet::buildChips(QWidget* content) {
  auto* chips = new QWidget(content);
  auto* chipsLayout = new QHBoxLayout(chips);
  chipsLayout->setContentsMargins(0, 0, 0, 0);
  chipsLayout->setSpacing(8);
  assigneeChip_ = new TaskParamChip(kAssigneeGlyph, chips);
  assigneeChip_->setObjectName(u"task-quick-add-assignee-chip"_s);
  dueChip_ = new TaskParamChip(kDueChipGlyph, chips);
  dueChip_->setObjectName(u"task-quick-add-due-chip"_s);
  QPointer<TaskCreateSheet> self(this);
  assigneeChip_->setOnTap([self] {
    if (self) foundation::spawn(pickAssignee(self), kTasksUiArea);
  });
  dueChip_->setOnTap([self] {
    if (self) foundation::spawn(pickDue(self), kTasksUiArea);
  });
  projectChip_ = new TaskParamChip(kProjectGlyph, chips);
  projectChip_->setObjectName(u"task-quick-add-project-chip"_s);
  projectChip_->setOnTap([self] {
    if (self) foundation::spawn(pickProject(self), kTasksUiArea);
  });
  chipsLayout->addWidget(assigneeChip_);
  chipsLayout->addWidget(dueChip_);
  chipsLayout->addWidget(projectChip_);
  chipsLayout->addStretch(1);
  return chips;
}

// Inside the app's sheet the expand button takes the start slot of the sheet's header.
void TaskCreateSheet::placeExpandIn(QWidget* sheet) {
  const TasksCardStrings s = TasksCardStrings::of(this);
  QPointer<TaskCreateSheet> self(this);
  if (auto* header =
          sheet ? sheet->findChild<HalvorenSheetHeader*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
    auto* expand = new AuthTopBarIconButton(kExpandGlyph, s.taskCreateExpand(), header);
    expand->setObjectName(u"task-quick-add-expand"_s);
    expand->setOnTap([self] {
      if (self) self->expand();
    });
    expand_ = expand;
    expandHost_ = header;
    header->installEventFilter(this);
    placeExpandButton();
  }
}

void TaskCreateSheet::watchSources() {
  connect(&title_, &TextEditingController::changed, this, [this] { renderChips(); });
  scope_.watch(taskPresetsProvider, [this](const foundation::AsyncValue<QList<TaskPreset>>& v) {
    presets_ = v;
    renderStrip();
  });
  scope_.watch(canManageTaskPresetsProvider, [this](bool canManage) {
    canManage_ = canManage;
    renderStrip();
  });
  scope_.watch(taskProjectNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    projectNames_ = v.hasValue() ? *v.value() : QHash<qint64, QString>();
  });
  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 directory_ = v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>();
               });
}

// The title field goes before the title text it is bound to.
TaskCreateSheet::~TaskCreateSheet() { delete field_; }

foundation::DateTime TaskCreateSheet::now() const { return scope_.read(foundation::clockProvider)->now(); }

bool TaskCreateSheet::canSubmit() const { return !submitting_ && !title_.text().trimmed().isEmpty(); }

std::optional<qint64> TaskCreateSheet::selectedPresetId() const {
  return preset_ ? std::optional<qint64>(preset_->id) : std::nullopt;
}

QString TaskCreateSheet::assigneeChipText() const {
  return assignee_ ? assignee_->name : TasksCardStrings::of(this).taskCreateMe();
}

QString TaskCreateSheet::dueChipText() const {
  return dueAt_ && dueLabel_ ? *dueLabel_ : TasksCardStrings::of(this).taskCreateDue();
}

QString TaskCreateSheet::projectChipText() const {
  return projectId_ && projectName_ ? *projectName_ : TasksCardStrings::of(this).taskCreateProject();
}

void TaskCreateSheet::renderStrip() {
  if (!presets_ || (!presets_->hasValue() && !presets_->hasError())) {
    strip_->setContent({});
    return;
  }
  TaskPresetStripContent content;
  content.presets = presets_->hasValue() ? *presets_->value() : QList<TaskPreset>();
  content.selectedPresetId = selectedPresetId();
  content.suggestions = suggestions(this);
  QPointer<TaskCreateSheet> self(this);
  content.onPreset = [self](const TaskPreset& preset) {
    if (self) self->tapPreset(preset);
  };
  content.onSuggestion = [self](const QString& text) {
    if (self) self->applySuggestion(text);
  };
  if (canManage_) {
    content.onManage = [self] {
      if (self) self->openManage();
    };
  }
  strip_->setContent(std::move(content));
}

void TaskCreateSheet::renderChips() {
  assigneeChip_->setState(assigneeChipText(), assignee_.has_value());
  dueChip_->setState(dueChipText(), dueAt_.has_value());
  projectChip_->setState(projectChipText(), projectId_.has_value());
  create_->setLoading(submitting_);
  if (canSubmit()) {
    create_->setOnPressed([this] { foundation::spawn(submit(), kTasksUiArea); });
  } else {
    create_->setOnPressed({});
  }
}

void TaskCreateSheet::tapPreset(const TaskPreset& preset) {
  if (preset_ && preset_->id == preset.id) {
    clearPreset();
  } else {
    applyPreset(preset);
  }
}

void TaskCreateSheet::applyPreset(const TaskPreset& preset) {
  preset_ = preset;
  title_.setText(preset.title);
  dueAt_ = TaskPreset::dueDateFromOffset(now(), preset.dueOffsetMinutes);
  dueLabel_.reset();
  if (dueAt_) {
    dueLabel_ = SkeletonDateFormat(u"MMMEd"_s, textsLocaleName(this)).format(dueAt_->toLocal().toQDateTime());
  }
  // A fixed assignee the directory does not know is shown by id.
  assignee_.reset();
  if (const std::optional<qint64> fixed = preset.fixedAssigneeId) {
    const auto known = directory_.constFind(*fixed);
    assignee_ = Person{*fixed, known != directory_.cend() ? known->name : u"#"_s + QString::number(*fixed)};
  }
  if (preset.projectId) {
    projectId_ = preset.projectId;
    const auto it = projectNames_.constFind(*preset.projectId);
    projectName_ = it != projectNames_.cend() ? std::optional<QString>(*it) : std::nullopt;
  } else {
    projectId_ = args_.initialProjectId;
    projectName_ = args_.initialProjectName;
  }
  renderStrip();
  renderChips();
  if (field_->focusNode()) field_->focusNode()->requestFocus();
}

void TaskCreateSheet::clearPreset() {
  preset_.reset();
  title_.setText(args_.initialTitle.value_or(QString()));
  assignee_.reset();
  dueAt_ = args_.initialDueAt;
  dueLabel_ = args_.initialDueLabel;
  projectId_ = args_.initialProjectId;
  projectName_ = args_.initialProjectName;
  renderStrip();
  renderChips();
}

void TaskCreateSheet::applySuggestion(const QString& text) {
  title_.setText(text);
  if (field_->focusNode()) field_->focusNode()->requestFocus();
}

void TaskCreateSheet::setAssignee(std::optional<Person> person) {
  assignee_ = std::move(person);
  renderChips();
}

void TaskCreateSheet::setDue(std::optional<foundation::DateTime> dueAt, std::optional<QString> label) {
  dueAt_ = dueAt;
  dueLabel_ = dueAt ? label : std::nullopt;
  renderChips();
}

void TaskCreateSheet::setProject(std::optional<qint64> projectId) {
  projectId_ = projectId;
  projectName_.reset();
  if (projectId) {
    const auto it = projectNames_.constFind(*projectId);
    if (it != projectNames_.cend()) projectName_ = *it;
  }
  renderChips();
}

TaskQuickAddDraft TaskCreateSheet::draft() const {
  TaskQuickAddDraft d;
  d.title = title_.text().trimmed();
  if (assignee_) d.assigneeId = assignee_->id;
  d.dueAt = dueAt_;
  d.projectId = projectId_;
  d.scopeType = args_.initialScopeType;
  d.scopeId = args_.initialScopeId;
  d.parentTaskId = args_.initialParentTaskId;
  d.parentLocalKey = args_.initialParentLocalKey;
  d.description = preset_ && preset_->description ? preset_->description : args_.initialDescription;
  if (preset_ && preset_->priority != u"NORMAL"_s) d.priority = preset_->priority;
  d.needsAcceptance = preset_ && preset_->needsAcceptance;
  if (preset_) {
    d.checklist = preset_->checklist;
    d.tagIds = preset_->tagIds;
  }
  return d;
}

bool TaskCreateSheet::eventFilter(QObject* watched, QEvent* event) {
  if (expand_ && expandHost_ && watched == expandHost_.data() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    placeExpandButton();
  return QWidget::eventFilter(watched, event);
}

void TaskCreateSheet::placeExpandButton() {
  if (!expand_) return;
  const QSize size = expand_->sizeHint();
  expand_->setGeometry(kExpandButtonInset, kExpandButtonInset, size.width(), size.height());
  expand_->raise();
  expand_->show();
}

TaskEditorDraft TaskCreateSheet::editorDraft() const {
  const TaskQuickAddDraft d = draft();
  TaskEditorDraft e;
  e.title = d.title;
  if (assignee_) {
    e.assigneeId = assignee_->id;
    e.assigneeName = assignee_->name;
  }
  e.dueAt = dueAt_;
  e.dueLabel = dueAt_ ? dueLabel_ : std::nullopt;
  // The editor opens a top-level task: a subtask's sheet hands over no project.
  if (!args_.initialParentTaskId && !args_.initialParentLocalKey) {
    e.projectId = projectId_;
    e.projectName = projectId_ ? projectName_ : std::nullopt;
  }
  e.description = d.description;
  e.priority = d.priority;
  e.needsAcceptance = d.needsAcceptance;
  e.checklist = d.checklist;
  e.tagIds = d.tagIds;
  e.scopeType = d.scopeType;
  e.scopeId = d.scopeId;
  return e;
}

void TaskCreateSheet::expand() {
  closeAndPush(u"/tasks/create"_s, std::any(std::make_shared<const TaskEditorDraft>(editorDraft())));
}

void TaskCreateSheet::closeAndPush(const QString& location, std::any extra) {
  std::shared_ptr<foundation::Router> router;
  try {
    router = scope_.read(appRouterProvider);
  } catch (const std::exception&) {
    return;
  }
  if (ModalRoute::of(this)) closeModal(this);
  if (router) foundation::spawn(router->push(location, std::move(extra)), kTasksUiArea);
}

QCoro::Task<> TaskCreateSheet::submit() {
  if (!canSubmit()) co_return;
  QPointer<TaskCreateSheet> self(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  const QString created = TasksCardStrings::of(this).taskCreateCreated();
  const QString notQueued = TasksCardStrings::of(this).taskCreateNotQueued();
  submitting_ = true;
  renderChips();
  const TaskQuickAddDraft d = draft();
  const auto onCreated = args_.onCreated;
  auto writes = scope_.read(taskScreenWritesProvider);
  TaskCreation creation;
  creation.title = d.title;
  creation.assigneeId = d.assigneeId;
  creation.description = d.description;
  creation.dueAt = d.dueAt;
  creation.needsAcceptance = d.needsAcceptance;
  creation.priority = d.priority;
  // A subtask takes no project from this sheet.
  creation.projectId = d.parentTaskId ? std::nullopt : d.projectId;
  creation.scopeId = d.scopeId;
  creation.scopeType = d.scopeType;
  creation.parentTaskId = d.parentTaskId;
  creation.parentLocalKey = d.parentLocalKey;
  std::optional<QString> key;
  try {
    key = co_await writes->createTask(creation);
    if (key) {
      for (const QString& text : d.checklist) co_await writes->addChecklistItem(*key, text);
      if (!d.tagIds.isEmpty()) co_await writes->replaceTags(*key, d.tagIds);
    }
  } catch (...) {
    if (self) {
      self->submitting_ = false;
      self->renderChips();
    }
    throw;
  }
  if (onCreated) onCreated(key, d);
  if (!self) co_return;
  self->submitting_ = false;
  self->renderChips();
  if (!key) {
    // Nothing was queued (no workspace or user): the values stay for another try.
    showAppToastVia(overlay, notQueued, {.kind = FeedbackKind::error});
    co_return;
  }
  if (ModalRoute::of(self)) closeModal(self);
  showAppToastVia(overlay, created);
}

void TaskCreateSheet::openManage() { closeAndPush(u"/tasks/presets"_s, {}); }

QCoro::Task<> TaskCreateSheet::pickAssignee(QPointer<TaskCreateSheet> self) {
  if (!self) co_return;
  const std::optional<qint64> current = self->assignee_ ? std::optional(self->assignee_->id) : std::nullopt;
  const std::optional<PickerPerson> me =
      PickerPerson{.id = kTaskPickerMeId, .name = TasksCardStrings::of(self).taskCreateMe()};
  foundation::ProviderContainer* container = &self->scope_.container();
  const QString title = TasksCardStrings::of(self).taskCardAssignee();
  const QPointer<QWidget> context(self.data());
  const std::optional<PickerPerson> picked =
      co_await showTaskAssigneePicker(context, container, current, title, me);
  if (!self || !picked) co_return;
  if (picked->id == kTaskPickerMeId) {
    self->setAssignee(std::nullopt);
  } else {
    self->setAssignee(Person{picked->id, picked->name});
  }
}

QCoro::Task<> TaskCreateSheet::pickDue(QPointer<TaskCreateSheet> self) {
  if (!self) co_return;
  const foundation::DateTime now = self->now();
  const QDate today = now.toLocal().date();
  TaskDueSheetOptions options{
      .initial = self->dueAt_,
      .earliest = foundation::DateTime::local(today.year(), today.month(), today.day()),
      .latest = taskDueLatest(now),
      .title = TasksCardStrings::of(self).taskCreateDue()};
  QPointer<QWidget> context(self.data());
  const std::optional<TaskDueSelection> picked = co_await showTaskDueSheet(context, options, now);
  if (!self || !picked) co_return;
  self->setDue(picked->dueAt, picked->label);
}

QCoro::Task<> TaskCreateSheet::pickProject(QPointer<TaskCreateSheet> self) {
  QList<std::pair<qint64, QString>> projects;
  for (auto it = self->projectNames_.cbegin(); it != self->projectNames_.cend(); ++it)
    projects.append({it.key(), it.value()});
  std::sort(projects.begin(), projects.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  const std::optional<qint64> current = self->projectId_;
  const TasksCardStrings s = TasksCardStrings::of(self);
  const QString none = s.taskCreateNoProject();
  const QString sheetTitle = s.taskCreateProject();
  QList<ChoiceSheetOption> options{{none, u"task-quick-add-project-none"_s, !current}};
  QList<std::optional<qint64>> ids{std::nullopt};
  for (const auto& [id, name] : projects) {
    options.append({name, u"task-quick-add-project-"_s + QString::number(id), current == id});
    ids.append(id);
  }
  const std::optional<int> picked =
      co_await showChoiceSheet(QPointer<QWidget>(self.data()), sheetTitle, options);
  if (!self || !picked) co_return;
  self->setProject(ids.value(*picked));
}

QCoro::Task<> showTaskCreateSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                  TaskCreateSheetArgs args) {
  if (!context) co_return;
  SheetContentBuilder content = [container, args](QWidget* sheet) -> QWidget* {
    return new TaskCreateSheet(*container, args, sheet);
  };
  const QString title = TasksCardStrings::of(context).taskCreateTitle();
  co_await showHalvorenSheet<bool>(context, content, title);
}

}  // namespace halvoren
