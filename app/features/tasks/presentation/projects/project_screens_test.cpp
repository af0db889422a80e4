// The project screen, the projects list and the new-project form over sample data: tabs, texts and the menu
// of a project; the tree's collapsing, counts and links; what the form sends, when it can send, and what a
// failure leaves.
#include "app/features/tasks/presentation/projects/project_create_screen.h"
#include "app/features/tasks/presentation/projects/project_screen.h"
#include "app/features/tasks/presentation/projects/project_screens_testing.h"
#include "app/features/tasks/presentation/projects/projects_view.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/tasks/presentation/projects/project_board_view.h"
#include "app/features/tasks/presentation/task_list_view.h"

#include <QtGui/QAccessible>

#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ProjectScreenTest : public testing::ProjectScreensTest {
 protected:
  ProjectScreen* openProject(const QString& language = u"en"_s) {
    open(
        data_, [this](foundation::ProviderContainer& c) { return new ProjectScreen(c, data_.projectId); },
        {420, 800}, language);
    return static_cast<ProjectScreen*>(screen_);
  }
  QString labelText(const QString& key) const {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : u"<none>"_s;
  }
};

TEST_F(ProjectScreenTest, StartsOnTheOverviewAndTheBoardTabRenamesTheAddButton) {
  ProjectScreen* screen = openProject();
  EXPECT_EQ(screen->state(), ProjectScreen::State::project);
  EXPECT_EQ(screen->title(), u"Youth camp"_s);
  EXPECT_EQ(screen->tab(), ProjectTab::overview);
  EXPECT_EQ(labelText(u"project-progress-text"_s), u"14% · 7 tasks · 1 overdue"_s);
  EXPECT_EQ(labelText(u"project-members-value"_s), u"5 members"_s);
  EXPECT_EQ(labelText(u"project-dates-value"_s), u"Jul 12, 2027 — Jul 19, 2027"_s);
  EXPECT_EQ(find<QWidget>(u"project-add-task"_s)->toolTip(), u"New task"_s);
  click(u"project-tab-board"_s);
  EXPECT_EQ(screen->tab(), ProjectTab::board);
  ASSERT_NE(screen->board(), nullptr);
  EXPECT_EQ(find<QWidget>(u"project-add-task"_s)->toolTip(), u"Task in this stage"_s);
  click(u"project-tab-list"_s);
  EXPECT_EQ(screen->tab(), ProjectTab::list);
  EXPECT_NE(find(u"project-task-list"_s), nullptr);
}

// A reader entering the list tab hears which list it is: the project and the tab, in the app's language.
TEST_F(ProjectScreenTest, TheListTabIsReadByTheProjectAndTheTab) {
  for (const auto& [language, name] :
       {std::pair{u"en"_s, u"Youth camp, List"_s}, std::pair{u"ru"_s, u"Youth camp, Список"_s}}) {
    SCOPED_TRACE(language.toStdString());
    openProject(language);
    click(u"project-tab-list"_s);
    auto* list = find<TaskListView>(u"project-task-list"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list->listView())->text(QAccessible::Name), name);
  }
}

TEST_F(ProjectScreenTest, OverviewTextsInRussianAndWithoutDatesOrLead) {
  data_.overview->project.startsOn.reset();
  data_.overview->project.dueOn.reset();
  data_.overview->project.leadUserId.reset();
  data_.overview->members = QList<TaskProjectMember>(2);
  data_.overview->progress = {5, 2, 1};
  openProject(u"ru"_s);
  EXPECT_EQ(labelText(u"project-progress-text"_s), u"40% · 5 задач · 1 просрочена"_s);
  EXPECT_EQ(labelText(u"project-members-value"_s), u"2 участника"_s);
  EXPECT_EQ(labelText(u"project-lead-value"_s), u"Не назначен"_s);
  EXPECT_EQ(find(u"project-dates-card"_s), nullptr);
}

TEST_F(ProjectScreenTest, AProjectThatIsNotStoredIsUnavailable) {
  data_.overview.reset();
  ProjectScreen* screen = openProject();
  EXPECT_EQ(screen->state(), ProjectScreen::State::unavailable);
  EXPECT_EQ(screen->title(), u"Project"_s);
  EXPECT_NE(find(u"project-unavailable"_s), nullptr);
  EXPECT_EQ(find(u"project-add-task"_s), nullptr);
  EXPECT_EQ(find(u"project-tab-board"_s), nullptr);
}

TEST_F(ProjectScreenTest, TheMenuLeadsToTheStages) {
  openProject();
  click(u"project-edit"_s);
  click(u"project-menu-stages"_s);
  EXPECT_EQ(router_->location(), u"/tasks/projects/7/stages"_s);
}

class ProjectsViewTest : public testing::ProjectScreensTest {
 protected:
  TaskProjectsScreen* openList(const QString& language = u"en"_s) {
    open(
        data_, [](foundation::ProviderContainer& c) { return new TaskProjectsScreen(c); }, {420, 800},
        language);
    return static_cast<TaskProjectsScreen*>(screen_);
  }
};

TEST_F(ProjectsViewTest, CollapsingHidesSubProjectsAndKeepsTheirOwnState) {
  TaskProjectsScreen* screen = openList();
  // Christmas (3) > Concert (4) > Decorations (6); Renovation (8); Youth camp (7).
  EXPECT_EQ(screen->view()->shownProjectIds(), (QList<qint64>{3, 4, 6, 8, 7}));
  EXPECT_EQ(find(u"project-toggle-8"_s), nullptr);
  click(u"project-toggle-4"_s);
  EXPECT_EQ(screen->view()->shownProjectIds(), (QList<qint64>{3, 4, 8, 7}));
  click(u"project-toggle-3"_s);
  EXPECT_EQ(screen->view()->shownProjectIds(), (QList<qint64>{3, 8, 7}));
  click(u"project-toggle-3"_s);
  EXPECT_EQ(screen->view()->shownProjectIds(), (QList<qint64>{3, 4, 8, 7}));
}

TEST_F(ProjectsViewTest, RowsCountAndOpenTheirProjects) {
  openList(u"ru"_s);
  QWidget* concert = find(u"project-row-4"_s);
  ASSERT_NE(concert, nullptr);
  EXPECT_EQ(concert->findChild<KitLabel*>(u"project-count-line"_s)->text(), u"8 задач · 1 просрочена"_s);
  EXPECT_EQ(concert->findChild<KitLabel*>(u"project-percent"_s)->text(), u"38%"_s);
  EXPECT_EQ(find(u"project-row-8"_s)->findChild<KitLabel*>(u"project-count-line"_s)->text(), u"0 задач"_s);
  click(u"project-row-4"_s);
  EXPECT_EQ(router_->location(), u"/tasks/projects/4"_s);
}

TEST_F(ProjectsViewTest, NewProjectAndRotationsEntries) {
  openList();
  click(u"projects-new-button"_s);
  EXPECT_EQ(router_->location(), u"/tasks/projects/create"_s);
  click(u"projects-duty-entry"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty"_s);
}

TEST_F(ProjectsViewTest, AnEmptyWorkspaceOffersTheFirstProject) {
  data_.tree.clear();
  openList();
  ASSERT_NE(find(u"projects-empty"_s), nullptr);
  click(u"tasks-empty-action"_s);
  EXPECT_EQ(router_->location(), u"/tasks/projects/create"_s);
}

class ProjectCreateScreenTest : public testing::ProjectScreensTest {
 protected:
  ProjectCreateScreen* openForm() {
    pickers_ = std::make_shared<ScriptedPickers>(this);
    open(data_, [](foundation::ProviderContainer& c) { return new ProjectCreateScreen(c); });
    return static_cast<ProjectCreateScreen*>(screen_);
  }
  // Records what the form asked for and gives the answers the test set.
  class ScriptedPickers final : public TaskPeoplePickers {
   public:
    explicit ScriptedPickers(ProjectCreateScreenTest* test) : test_(test) {}
    QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget>, std::optional<qint64> chosen,
                                                     QString) override {
      test_->leadAsked_ = chosen;
      return answerLead(test_->leadAnswer_);
    }
    QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget>, QList<qint64> chosen, QString,
                                                       QSet<qint64> excluded) override {
      test_->membersExcluded_ = excluded;
      test_->membersSelected_ = chosen;
      return answerMembers(test_->membersAnswer_);
    }

   private:
    ProjectCreateScreenTest* test_;
  };

  static QCoro::Task<std::optional<PickerPerson>> answerLead(std::optional<PickerPerson> answer) {
    co_return answer;
  }
  static QCoro::Task<std::optional<QList<qint64>>> answerMembers(std::optional<QList<qint64>> answer) {
    co_return answer;
  }
  bool submitEnabled() const { return find<PrimaryButton>(u"project-create-submit"_s)->hasOnTap(); }

  std::optional<PickerPerson> leadAnswer_;
  std::optional<QList<qint64>> membersAnswer_;
  std::optional<qint64> leadAsked_;
  QSet<qint64> membersExcluded_;
  QList<qint64> membersSelected_;
};

TEST_F(ProjectCreateScreenTest, SendsTheTrimmedNameAndOnlyWhatWasChosen) {
  ProjectCreateScreen* form = openForm();
  EXPECT_FALSE(submitEnabled());
  form->name()->setText(u"   "_s);
  EXPECT_FALSE(submitEnabled());
  form->name()->setText(u"  Camp  "_s);
  form->description()->setText(u"   "_s);
  EXPECT_TRUE(submitEnabled());
  EXPECT_EQ(form->leadLabel(), u"Daniel Kuznetsov"_s);  // the signed-in user, by name
  foundation::spawn(router_->push(u"/tasks/projects/create"_s), u"[Test]"_s);
  foundation::testing::settleUi();
  click(u"project-create-submit"_s);
  ASSERT_EQ(writes_->drafts.size(), 1);
  const ProjectDraft& sent = writes_->drafts.first();
  EXPECT_EQ(sent.name, u"Camp"_s);
  EXPECT_EQ(sent.description, std::nullopt);
  EXPECT_EQ(sent.leadUserId, std::nullopt) << "the signed-in user is shown, not sent";
  EXPECT_TRUE(sent.memberIds.isEmpty());
  EXPECT_EQ(toasts(), QStringList{u"Project created"_s});
  EXPECT_EQ(router_->location(), u"/tasks/projects/77"_s);
  EXPECT_EQ(router_->pages().size(), 2) << "the form is replaced, not left under the project";
}

TEST_F(ProjectCreateScreenTest, MembersPickedBeforeTheLeadAreAllSentWithTheLead) {
  ProjectCreateScreen* form = openForm();
  membersAnswer_ = QList<qint64>{5, 9};
  click(u"project-members-row"_s);
  EXPECT_EQ(membersExcluded_, QSet<qint64>{42}) << "while no lead is chosen, the signed-in user is left out";
  EXPECT_EQ(form->membersLabel(), u"2 members"_s);
  leadAnswer_ = data_.directory.value(5);
  click(u"project-lead-row"_s);
  EXPECT_EQ(leadAsked_, 42);
  EXPECT_EQ(form->leadLabel(), u"Anna Petrova"_s);
  EXPECT_EQ(form->members(), (QList<qint64>{5, 9}));
  membersAnswer_ = QList<qint64>{12, 9};  // 5 dropped, 12 added
  click(u"project-members-row"_s);
  EXPECT_EQ(membersExcluded_, QSet<qint64>{5});
  EXPECT_EQ(membersSelected_, (QList<qint64>{5, 9}));
  EXPECT_EQ(form->members(), (QList<qint64>{9, 12}));
  form->name()->setText(u"Camp"_s);
  click(u"project-create-submit"_s);
  ASSERT_EQ(writes_->drafts.size(), 1);
  EXPECT_EQ(writes_->drafts.first().leadUserId, 5);
  EXPECT_EQ(writes_->drafts.first().memberIds, (QList<qint64>{9, 12}));
}

TEST_F(ProjectCreateScreenTest, AFailureKeepsEveryValueAndEnablesTheButtonAgain) {
  struct Case {
    std::exception_ptr failure;
    QString toast;
  };
  const std::vector<Case> cases = {
      {std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"Name taken"_s)), u"Name taken"_s},
      {std::make_exception_ptr(TasksException(TasksErrorReason::unknown, std::nullopt)),
       u"Couldn't complete the action"_s},
      {std::make_exception_ptr(std::runtime_error("boom")), u"Couldn't complete the action"_s},
  };
  for (const Case& c : cases) {
    ProjectCreateScreen* form = openForm();
    form->name()->setText(u"Camp"_s);
    form->description()->setText(u"Summer"_s);
    writes_->failWith = c.failure;
    click(u"project-create-submit"_s);
    EXPECT_EQ(toasts(), QStringList{c.toast});
    EXPECT_FALSE(form->isSubmitting());
    EXPECT_TRUE(submitEnabled());
    EXPECT_EQ(form->name()->text(), u"Camp"_s);
    EXPECT_EQ(form->description()->text(), u"Summer"_s);
    EXPECT_EQ(router_->location(), u"/tasks"_s);
  }
}

TEST_F(ProjectCreateScreenTest, LeadLabelWithoutPeopleAndForAStranger) {
  data_.directory.clear();
  ProjectCreateScreen* form = openForm();
  EXPECT_EQ(form->leadLabel(), u"You"_s);
  EXPECT_EQ(form->membersLabel(), u"None"_s);
  leadAnswer_ = PickerPerson{.id = 31, .name = u"Someone"_s};
  click(u"project-lead-row"_s);
  EXPECT_EQ(form->leadLabel(), u"Member #31"_s);
}

}  // namespace
}  // namespace halvoren
