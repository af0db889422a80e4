#include "app/features/tasks/presentation/duties/duty_screen_parts.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr int kDutyColumnMaxWidth = 720;
}  // namespace

QWidget* dutyBackButton(foundation::ProviderContainer& container, QWidget* screen, QString fallback) {
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, TasksDutiesStrings::of(screen).dutyBack());
  back->setObjectName(u"duty-back"_s);
  QPointer<QWidget> self(screen);
  foundation::ProviderContainer* c = &container;
  back->setOnTap([self, c, fallback] {
    if (self) foundation::spawn(BackNavigation::popOrGo(*c, self, fallback), kTasksUiArea);
  });
  return back;
}

QWidget* dutyCenteredSpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(u"duty-loading"_s);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(28, 28);
  auto* layout = new QVBoxLayout(box);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

QWidget* dutyCenteredText(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  auto* label = new KitLabel(text, TextStyles::callout, taskLabelSecondary, box);
  label->setObjectName(u"duty-message"_s);
  label->setMaxLines(3);
  label->setAlignment(Qt::AlignCenter);
  layout->addStretch(1);
  layout->addWidget(label);
  layout->addStretch(1);
  return box;
}

QScrollArea* dutyScrollBody(QWidget* parent, QVBoxLayout** column) {
  auto* scroll = new ScrollPageArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  auto* holderLayout = new QHBoxLayout(holder);
  holderLayout->setContentsMargins(16, 8, 16, 24);
  auto* content = new QWidget(holder);
  content->setMaximumWidth(kDutyColumnMaxWidth);
  holderLayout->addWidget(content);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  setScrollPageWidget(scroll, holder);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  *column = layout;
  return scroll;
}

QWidget* dutyCaption(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(new KitLabel(text, TextStyles::footnoteMedium, taskLabelSecondary, box));
  return box;
}

}  // namespace halvoren
