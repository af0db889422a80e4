#include "app/features/tasks/presentation/duties/duty_template_card_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"
#include "app/features/tasks/presentation/duties/duty_screen_parts.h"
#include "app/features/tasks/presentation/duties/duty_texts.h"
#include "app/features/tasks/presentation/duties/duty_tile.h"
#include "app/features/tasks/presentation/duties/duty_writes.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_duties_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kNextAvatar = 44;
constexpr double kQueueAvatar = 28;
constexpr int kQueuePositionWidth = 22;
constexpr int kRunNowHeight = 44;
// The title of the card, as large as the task card's.
constexpr TextStyle kDutyTitleStyle{22, QFont::Bold};

// The 44 px circle shown when no one serves next.
class NoServerCircle : public QWidget {
 public:
  explicit NoServerCircle(QWidget* parent) : QWidget(parent) {
    setFixedSize(int(kNextAvatar), int(kNextAvatar));
    setObjectName(u"duty-next-placeholder"_s);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.fillPath(circle, kitColors(this).fillTertiary);
    paintIcon(p, QRectF(11, 11, 22, 22), DutyGlyphs::person, 22, kitColors(this).labelSecondary);
  }
};

HalvorenAvatar* personAvatar(const TasksDutiesStrings& l10n, const QHash<qint64, PickerPerson>& people,
                             qint64 userId, double size, QWidget* parent) {
  auto* avatar = new HalvorenAvatar(dutyPersonName(l10n, people, userId), userId, size, parent);
  if (const auto it = people.constFind(userId); it != people.cend()) avatar->setAvatarUrl(it->avatarUrl);
  return avatar;
}

QWidget* padded(QWidget* child, QMargins margins, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(margins);
  child->setParent(box);
  layout->addWidget(child);
  return box;
}

QWidget* captioned(const QString& caption, QWidget* card, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(dutyCaption(caption, box));
  card->setParent(box);
  layout->addWidget(card);
  return box;
}

QCoro::Task<> openLocation(foundation::ProviderContainer* container, QPointer<QWidget> context,
                           QString location) {
  if (context) {
    co_await adaptivePush(*container, context, location);
  } else {
    // Held as a raw pointer: the awaited page may outlive the router, which then ends the push itself.
    foundation::Router* router = container->read(appRouterProvider).get();
    co_await router->push(location);
  }
}

}  // namespace

DutyTemplateCardScreen::DutyTemplateCardScreen(foundation::ProviderContainer& container, qint64 templateId,
                                               QWidget* parent)
    : QWidget(parent), scope_(container, this), templateId_(templateId) {
  setObjectName(u"duty-card"_s);
  const TasksDutiesStrings s = TasksDutiesStrings::of(parent ? parent : this);
  auto* topBar = new HalvorenTopBar(s.dutyCardTitle(), this);
  topBar->setLeading(dutyBackButton(container, this, u"/tasks/duty"_s));
  stack_ = new QStackedWidget(this);
  stack_->addWidget(dutyCenteredSpinner(stack_));
  stack_->addWidget(dutyCenteredText(s.dutyLoadFailed(), stack_));
  QScrollArea* scroll = dutyScrollBody(stack_, &column_);
  scroll->setObjectName(u"duty-card-body"_s);
  content_ = column_->parentWidget();
  stack_->addWidget(scroll);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);

  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    renderBody();
  });
  scope_.watch(taskAssigneeCandidatesProvider, [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
    people_.clear();
    if (v.hasValue()) {
      for (const PickerPerson& p : *v.value()) people_.insert(p.id, p);
    }
    renderBody();
  });
  scope_.watch(dutyTemplateProvider(templateId_), [this](const foundation::AsyncValue<DutyTemplate>& v) {
    if (v.hasError() && !v.isLoading()) {
      state_ = State::failed;
    } else if (v.hasValue()) {
      // While a reload runs the previous rotation stays.
      duty_ = *v.value();
      state_ = State::duty;
    } else if (!v.isLoading()) {
      state_ = State::failed;
    } else if (!duty_) {
      state_ = State::loading;
    }
    render();
  });
  render();
}

void DutyTemplateCardScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

foundation::DateTime DutyTemplateCardScreen::now() const {
  if (clockNow_) return *clockNow_;
  return scope_.read(foundation::clockProvider)->now().toLocal();
}

void DutyTemplateCardScreen::render() {
  stack_->setCurrentIndex(int(state_));
  renderBody();
}

void DutyTemplateCardScreen::renderBody() {
  if (state_ != State::duty || !duty_) return;
  // The button whose tap got here may be inside the old body: it goes once the event is over, and the
  // keyboard on it stays on the new body's control of the same name.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const DutyTemplate& d = *duty_;
  column_->addWidget(header(d));
  column_->addWidget(nextServerCard(d));
  if (d.isRoundRobin() && !d.executors.isEmpty()) column_->addWidget(queueCard(d));
  column_->addWidget(scheduleCard(d));
  column_->addWidget(actions(d));
  if (d.lastRunAt) {
    const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
    auto* last = new KitLabel(TasksDutiesStrings(l10n).dutyLastRun(
                                  dutyOccurrenceLabel(textsLocaleName(this), d.lastRunAt->toLocal())),
                              TextStyles::footnote, taskLabelTertiary, content_);
    last->setObjectName(u"duty-last-run"_s);
    last->setAlignment(Qt::AlignCenter);
    column_->addWidget(last);
  }
  column_->addStretch(1);
  for (int i = 0; i < column_->count(); ++i)
    if (QWidget* part = column_->itemAt(i)->widget()) rebuilt.place(part);
  rebuilt.handBack(content_);
  rebuilt.drop();
}

QWidget* DutyTemplateCardScreen::header(const DutyTemplate& d) {
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  auto* box = new QWidget(content_);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 8, 4, 0);
  layout->setSpacing(10);
  auto* title = new KitLabel(d.title, kDutyTitleStyle, taskLabelPrimary, box);
  title->setObjectName(u"duty-card-title"_s);
  title->setMaxLines(3);
  layout->addWidget(title);
  auto* row = new QWidget(box);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(10);
  auto* chip = d.active ? new TaskCardPill(DutyGlyphs::play, s.dutyActive(), taskAccent, row)
                        : new TaskCardPill(DutyGlyphs::pause, s.dutyPaused(), taskLabelSecondary, row);
  chip->setObjectName(u"duty-state-chip"_s);
  rowLayout->addWidget(chip);
  auto* summary =
      new KitLabel(dutyRecurrenceSummary(l10n, d.recurrence), TextStyles::footnote, taskLabelSecondary, row);
  summary->setObjectName(u"duty-card-summary"_s);
  rowLayout->addWidget(summary, 1);
  layout->addWidget(row);
  return box;
}

QWidget* DutyTemplateCardScreen::nextServerCard(const DutyTemplate& d) {
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(14);
  const std::optional<qint64> next = d.nextServerUserId();
  if (next) {
    layout->addWidget(personAvatar(l10n, people_, *next, kNextAvatar, row));
  } else {
    layout->addWidget(new NoServerCircle(row));
  }
  auto* texts = new QWidget(row);
  auto* textsLayout = new QVBoxLayout(texts);
  textsLayout->setContentsMargins(0, 0, 0, 0);
  textsLayout->setSpacing(2);
  textsLayout->addWidget(new KitLabel(s.dutyServesNext(), TextStyles::footnote, taskLabelSecondary, texts));
  auto* name =
      new KitLabel(dutyNextServerName(l10n, d, people_), TextStyles::headline, taskLabelPrimary, texts);
  name->setObjectName(u"duty-next-server"_s);
  textsLayout->addWidget(name);
  if (d.active && d.nextRunAt) {
    auto* when = new KitLabel(dutyNextRunLabel(textsLocaleName(this), d.nextRunAt), TextStyles::footnote,
                              taskLabelSecondary, texts);
    when->setObjectName(u"duty-next-run"_s);
    textsLayout->addWidget(when);
  }
  layout->addWidget(texts, 1);
  return new HalvorenFormCard({row}, content_);
}

QWidget* DutyTemplateCardScreen::queueCard(const DutyTemplate& d) {
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  QList<QWidget*> rows;
  const QList<qint64> queue = d.queueFromNext();
  for (int i = 0; i < queue.size(); ++i) {
    const qint64 id = queue[i];
    auto* row = new QWidget;
    row->setObjectName(u"duty-queue-item-"_s + QString::number(id));
    row->setMinimumHeight(48);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(10);
    auto* position = new KitLabel(QString::number(i + 1), TextStyles::calloutSemibold,
                                  i == 0 ? TaskColorOf(taskAccent) : TaskColorOf(taskLabelTertiary), row);
    position->setFixedWidth(kQueuePositionWidth);
    layout->addWidget(position);
    layout->addWidget(personAvatar(l10n, people_, id, kQueueAvatar, row));
    layout->addWidget(
        new KitLabel(dutyPersonName(l10n, people_, id), TextStyles::body, taskLabelPrimary, row), 1);
    if (i == 0) {
      auto* chip = new TaskCardPill(DutyGlyphs::arrowRight, s.dutyNext(), taskAccent, row);
      chip->setObjectName(u"duty-queue-next-chip"_s);
      layout->addWidget(chip);
    }
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows);
  card->setDividerIndent(92);
  QWidget* box = captioned(s.dutyQueue(), card, content_);
  box->setObjectName(u"duty-queue-card"_s);
  return box;
}

QWidget* DutyTemplateCardScreen::scheduleCard(const DutyTemplate& d) {
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  QList<QWidget*> rows;
  if (!d.active || !d.nextRunAt) {
    auto* note = new KitLabel(s.dutyMaterializationPaused(), TextStyles::footnote, taskLabelTertiary);
    note->setObjectName(u"duty-paused-note"_s);
    note->setMaxLines(3);
    rows.append(padded(note, QMargins(16, 14, 16, 14), nullptr));
  } else {
    for (const foundation::DateTime& date : d.upcomingDates(now())) {
      auto* line = new TaskCardLine(DutyGlyphs::calendar, dutyOccurrenceLabel(textsLocaleName(this), date),
                                    taskLabelSecondary);
      line->setTextStyle(TextStyles::body, taskLabelPrimary);
      line->setObjectName(u"duty-upcoming-date"_s);
      rows.append(line);
    }
  }
  if (rows.isEmpty()) return dutyCaption(s.dutyUpcoming(), content_);
  auto* card = new HalvorenFormCard(rows);
  card->setDividerIndent(48);
  QWidget* box = captioned(s.dutyUpcoming(), card, content_);
  box->setObjectName(u"duty-schedule-card"_s);
  return box;
}

QWidget* DutyTemplateCardScreen::actions(const DutyTemplate& d) {
  const TasksDutiesStrings s = TasksDutiesStrings::of(this);
  auto* box = new QWidget(content_);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(10);
  QPointer<DutyTemplateCardScreen> self(this);
  auto* run = new PrimaryButton(s.dutyRunNow(), box);
  run->setObjectName(u"duty-run-now"_s);
  run->setFixedHeight(kRunNowHeight);
  run->setOnPressed([self] {
    if (self) foundation::spawn(runRunNow(self), kTasksUiArea);
  });
  layout->addWidget(run);
  auto* pair = new QWidget(box);
  auto* pairLayout = new QHBoxLayout(pair);
  pairLayout->setContentsMargins(0, 0, 0, 0);
  pairLayout->setSpacing(10);
  auto* toggle = new SecondaryButton(d.active ? s.dutyPause() : s.dutyResume(), pair);
  toggle->setObjectName(u"duty-toggle-active"_s);
  toggle->setFixedHeight(kRunNowHeight);
  toggle->setOnPressed([self] {
    if (self) foundation::spawn(runToggle(self), kTasksUiArea);
  });
  pairLayout->addWidget(toggle, 1);
  auto* edit = new SecondaryButton(s.dutyEdit(), pair);
  edit->setObjectName(u"duty-edit"_s);
  edit->setFixedHeight(kRunNowHeight);
  const qint64 id = d.id;
  edit->setOnPressed([self, id] {
    if (!self) return;
    foundation::spawn(openLocation(&self->scope_.container(), QPointer<QWidget>(self.data()),
                                   AppRoutes::taskDutyEditPath(id)),
                      kTasksUiArea);
  });
  pairLayout->addWidget(edit, 1);
  layout->addWidget(pair);
  auto* remove = new KitTextButton(box);
  remove->setText(s.dutyDelete());
  remove->setStyle(TextStyles::calloutSemibold, taskDanger);
  remove->setObjectName(u"duty-delete"_s);
  remove->setOnTap([self] {
    if (self) foundation::spawn(runDelete(self), kTasksUiArea);
  });
  layout->addWidget(remove, 0, Qt::AlignHCenter);
  return box;
}

QCoro::Task<> DutyTemplateCardScreen::runNow() { co_await runRunNow(QPointer<DutyTemplateCardScreen>(this)); }
QCoro::Task<> DutyTemplateCardScreen::toggleActive() {
  co_await runToggle(QPointer<DutyTemplateCardScreen>(this));
}
QCoro::Task<> DutyTemplateCardScreen::remove() { co_await runDelete(QPointer<DutyTemplateCardScreen>(this)); }

QCoro::Task<> DutyTemplateCardScreen::runRunNow(QPointer<DutyTemplateCardScreen> self) {
  if (!self || !self->duty_) co_return;
  foundation::ProviderContainer* container = &self->scope_.container();
  const std::shared_ptr<DutyWrites> writes = container->read(dutyWritesProvider);
  const qint64 id = self->duty_->id;
  std::exception_ptr failure;
  qint64 taskId = 0;
  try {
    taskId = co_await writes->runNow(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showAppToast(self, dutyFailureText(TasksDutiesStrings::of(self), failure), {.kind = FeedbackKind::error});
    co_return;
  }
  const TasksDutiesStrings s = TasksDutiesStrings::of(self);
  QPointer<QWidget> context(self.data());
  const QString location = AppRoutes::taskPath(taskId);
  showAppToast(self, s.dutyTaskCreated(),
               {.actionLabel = s.dutyOpen(), .onAction = [container, context, location] {
                  foundation::spawn(openLocation(container, context, location), kTasksUiArea);
                }});
}

QCoro::Task<> DutyTemplateCardScreen::runToggle(QPointer<DutyTemplateCardScreen> self) {
  if (!self || !self->duty_) co_return;
  const std::shared_ptr<DutyWrites> writes = self->scope_.read(dutyWritesProvider);
  const qint64 id = self->duty_->id;
  const bool active = !self->duty_->active;
  std::exception_ptr failure;
  try {
    co_await writes->setActive(id, active);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self && failure)
    showAppToast(self, dutyFailureText(TasksDutiesStrings::of(self), failure), {.kind = FeedbackKind::error});
}

QCoro::Task<> DutyTemplateCardScreen::runDelete(QPointer<DutyTemplateCardScreen> self) {
  if (!self || !self->duty_) co_return;
  const TasksDutiesStrings s = TasksDutiesStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.dutyCancel()};
  const QString title = s.dutyDeleteTitle();
  const QString message = s.dutyDeleteMessage();
  const QString primary = s.dutyDelete();
  QCoro::Task<> shown = showHalvorenDialog(self, DutyGlyphs::trash, title, message, primary, options);
  // The dialog is on screen once the call returns: name it for whoever looks for it.
  const QList<HalvorenDialog*> dialogs = self->window()->findChildren<HalvorenDialog*>();
  if (!dialogs.isEmpty()) dialogs.last()->setObjectName(u"duty-delete-confirm"_s);
  co_await shown;
  if (!self || !*confirmed || !self->duty_) co_return;
  foundation::ProviderContainer* container = &self->scope_.container();
  const std::shared_ptr<DutyWrites> writes = container->read(dutyWritesProvider);
  const qint64 id = self->duty_->id;
  std::exception_ptr failure;
  try {
    co_await writes->remove(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    showAppToast(self, dutyFailureText(TasksDutiesStrings::of(self), failure), {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToast(self, s.dutyDeleted());
  co_await BackNavigation::popOrGo(*container, self, u"/tasks/duty"_s);
}

}  // namespace halvoren
