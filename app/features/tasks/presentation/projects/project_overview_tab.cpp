#include "app/features/tasks/presentation/projects/project_overview_tab.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/tasks/presentation/projects/project_people_labels.h"
#include "app/features/tasks/presentation/projects/project_progress_texts.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMetaLabelWidth = 120;

class OverviewCard : public QWidget {
 public:
  explicit OverviewCard(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
  }
  QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(rect(), 20), colors(this).card);
  }
};

class OverviewBar : public QWidget {
 public:
  OverviewBar(double value, QWidget* parent) : QWidget(parent), value_(value) {
    setObjectName(u"project-progress-bar"_s);
    setFixedHeight(8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pillPath(rect()), kitColors(this).fillPrimary);
    if (value_ > 0) p.fillPath(pillPath(QRectF(0, 0, width() * value_, height())), colors(this).accent);
  }

 private:
  double value_;
};

QWidget* metaRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(12);
  auto* title = new KitLabel(label, TextStyles::callout, taskLabelSecondary, row);
  title->setFixedWidth(kMetaLabelWidth);
  h->addWidget(title);
  value->setParent(row);
  h->addWidget(value, 1);
  row->setMinimumHeight(32);
  return row;
}

}  // namespace

ProjectOverviewTab::ProjectOverviewTab(QWidget* parent) : QWidget(parent) {
  setObjectName(u"project-overview"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget;
  cards_ = new QVBoxLayout(content_);
  cards_->setContentsMargins(16, 16, 16, 28);
  cards_->setSpacing(12);
  setScrollPageWidget(scroll, content_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  layout->addWidget(scroll);
}

void ProjectOverviewTab::setOverview(const ProjectOverview& overview,
                                     const QHash<qint64, PickerPerson>& directory) {
  while (QLayoutItem* item = cards_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  const ProjectProgress& progress = overview.progress;

  auto* progressCard = new OverviewCard(content_);
  progressCard->setObjectName(u"project-progress-card"_s);
  progressCard->column()->addWidget(
      new KitLabel(s.tasksProjectProgress(), TextStyles::headline, taskLabelPrimary, progressCard));
  progressCard->column()->addWidget(new OverviewBar(projectDoneFraction(progress), progressCard));
  auto* text = new KitLabel(
      projectOverviewProgressText(TasksStrings::of(this), s, progress), TextStyles::footnote,
      progress.overdue > 0 ? KitLabel::ColorOf(taskDanger) : KitLabel::ColorOf(taskLabelSecondary),
      progressCard);
  text->setObjectName(u"project-progress-text"_s);
  progressCard->column()->addWidget(text);
  cards_->addWidget(progressCard);

  auto* peopleCard = new OverviewCard(content_);
  peopleCard->setObjectName(u"project-people-card"_s);
  QWidget* lead = nullptr;
  if (!overview.project.leadUserId) {
    lead = new KitLabel(s.tasksProjectLeadNotSet(), TextStyles::callout, taskLabelSecondary);
  } else {
    const qint64 id = *overview.project.leadUserId;
    const QString name = projectPersonName(s, directory, id);
    lead = new QWidget;
    auto* h = new QHBoxLayout(lead);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* avatar = new HalvorenAvatar(name, id, 24, lead);
    if (const auto it = directory.constFind(id); it != directory.cend()) avatar->setAvatarUrl(it->avatarUrl);
    h->addWidget(avatar);
    auto* label = new KitLabel(name, TextStyles::callout, taskLabelPrimary, lead);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(label, 1);
  }
  lead->setObjectName(u"project-lead-value"_s);
  lead->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  peopleCard->column()->addWidget(metaRow(s.tasksProjectLead(), lead, peopleCard));
  auto* members = new KitLabel(TasksStrings::of(this).tasksProjectMembersCount(overview.members.size()),
                               TextStyles::callout, taskLabelPrimary);
  members->setObjectName(u"project-members-value"_s);
  peopleCard->column()->addWidget(metaRow(s.tasksProjectMembers(), members, peopleCard));
  cards_->addWidget(peopleCard);

  if (overview.project.startsOn || overview.project.dueOn) {
    auto* datesCard = new OverviewCard(content_);
    datesCard->setObjectName(u"project-dates-card"_s);
    auto* dates = new KitLabel(
        projectDateRange(s, textsLocaleName(this), overview.project.startsOn, overview.project.dueOn),
        TextStyles::callout, taskLabelPrimary);
    dates->setObjectName(u"project-dates-value"_s);
    dates->setMaxLines(2);  // a Russian range does not fit one line of a phone
    datesCard->column()->addWidget(metaRow(s.tasksProjectDates(), dates, datesCard));
    cards_->addWidget(datesCard);
  }
  cards_->addStretch(1);
}

}  // namespace halvoren
