#include "app/features/tasks/presentation/duties/duty_templates_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"
#include "app/features/tasks/presentation/duties/duty_screen_parts.h"
#include "app/features/tasks/presentation/duties/duty_tile.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDutyCreateLocation = u"/tasks/duty/create"_s;

QCoro::Task<> pushAdaptive(foundation::ProviderContainer* container, QPointer<QWidget> context,
                           QString location) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, location);
}

}  // namespace

DutyTemplatesScreen::DutyTemplatesScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"duty-templates"_s);
  const TasksDutiesStrings s = TasksDutiesStrings::of(parent ? parent : this);
  auto* topBar = new HalvorenTopBar(s.dutyListTitle(), this);
  topBar->setLeading(dutyBackButton(container, this, u"/tasks"_s));
  auto* create = new AuthTopBarIconButton(DutyGlyphs::plus, s.dutyNew());
  create->setObjectName(u"duty-create-button"_s);
  QPointer<DutyTemplatesScreen> self(this);
  create->setOnTap([self] {
    if (self) self->openCreate();
  });
  topBar->setTrailing(create);

  stack_ = new QStackedWidget(this);
  stack_->addWidget(dutyCenteredSpinner(stack_));

  // The failed body scrolls, as the other bodies do, so that F5 and the wheel behave alike.
  auto* failed = new QWidget(stack_);
  failed->setObjectName(u"duty-list-error"_s);
  auto* failedLayout = new QVBoxLayout(failed);
  failedLayout->setContentsMargins(24, 24, 24, 24);
  failedLayout->setSpacing(16);
  failedLayout->addStretch(1);
  auto* failedText = new KitLabel(s.dutyLoadFailed(), TextStyles::callout, taskLabelSecondary, failed);
  failedText->setAlignment(Qt::AlignCenter);
  failedLayout->addWidget(failedText);
  auto* retry = new SecondaryButton(s.dutyRetry(), failed);
  retry->setObjectName(u"duty-list-retry"_s);
  retry->setMaximumWidth(240);
  retry->setOnPressed([self] {
    if (self) self->refresh();
  });
  failedLayout->addWidget(retry, 0, Qt::AlignHCenter);
  failedLayout->addStretch(2);
  stack_->addWidget(failed);

  auto* empty = new TasksEmptyState(
      DutyGlyphs::rotation, s.dutyEmptyTitle(), s.dutyEmptySubtitle(), s.dutyNew(),
      [self] {
        if (self) self->openCreate();
      },
      stack_);
  empty->setObjectName(u"duty-list-empty"_s);
  stack_->addWidget(empty);

  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = dutyScrollBody(stack_, &column);
  scroll->setObjectName(u"duty-templates-list"_s);
  listHolder_ = column->parentWidget();
  listLayout_ = column;
  stack_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  // Pulling (or F5) reads the list again; the indicator goes back at once, the list following its provider.
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  pull->setOnRefresh(PullToRefresh::atOnce([c] { c->invalidate(dutyTemplatesProvider); }));
  layout->addWidget(pull, 1);

  scope_.watch(taskAssigneeCandidatesProvider, [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
    people_.clear();
    if (v.hasValue()) {
      for (const PickerPerson& p : *v.value()) people_.insert(p.id, p);
    }
    render();
  });
  scope_.watch(dutyTemplatesProvider, [this](const foundation::AsyncValue<QList<DutyTemplate>>& v) {
    duties_ = v;
    render();
  });
  render();
}

void DutyTemplatesScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void DutyTemplatesScreen::refresh() { scope_.container().invalidate(dutyTemplatesProvider); }

void DutyTemplatesScreen::openCreate() {
  // The router's own push: a coroutine that held the router while the form is open would keep it alive.
  foundation::spawn(scope_.read(appRouterProvider)->push(kDutyCreateLocation), kTasksUiArea);
}

void DutyTemplatesScreen::openCard(qint64 templateId) {
  foundation::spawn(
      pushAdaptive(&scope_.container(), QPointer<QWidget>(this), AppRoutes::taskDutyCardPath(templateId)),
      kTasksUiArea);
}

void DutyTemplatesScreen::render() {
  if (duties_.hasError() && (!duties_.isLoading() || !duties_.hasValue())) {
    state_ = State::failed;
  } else if (duties_.hasValue()) {
    state_ = duties_.value()->isEmpty() ? State::empty : State::list;
  } else {
    state_ = State::loading;
  }
  stack_->setCurrentIndex(int(state_));
  if (state_ != State::list) return;

  // A row may be the one whose tap got here: the old list goes once the event is over, and the keyboard on
  // a tile stays on the new tile of the same duty.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  QList<QWidget*> active;
  QList<QWidget*> paused;
  QPointer<DutyTemplatesScreen> self(this);
  for (const DutyTemplate& duty : *duties_.value()) {
    const qint64 id = duty.id;
    auto* tile = new DutyTile(
        duty, people_,
        [self, id] {
          if (self) self->openCard(id);
        },
        listHolder_);
    (duty.active ? active : paused).append(tile);
  }
  if (!active.isEmpty()) {
    auto* card = new HalvorenFormCard(active, listHolder_);
    card->setDividerIndent(68);
    listLayout_->addWidget(card);
  }
  if (!paused.isEmpty()) {
    QWidget* header = dutyCaption(TasksDutiesStrings::of(this).dutyPausedHeader(), listHolder_);
    header->setObjectName(u"duty-paused-header"_s);
    listLayout_->addWidget(header);
    auto* card = new HalvorenFormCard(paused, listHolder_);
    card->setDividerIndent(68);
    listLayout_->addWidget(card);
  }
  listLayout_->addStretch(1);
  for (int i = 0; i < listLayout_->count(); ++i)
    if (QWidget* part = listLayout_->itemAt(i)->widget()) rebuilt.place(part);
  rebuilt.handBack(listHolder_);
  rebuilt.drop();
}

}  // namespace halvoren
