// The rotation card: who serves next and the queue from them on, the schedule or the paused note, the
// actions with their toasts and navigation, and a failed load.
#include "app/features/tasks/presentation/duties/duty_template_card_screen.h"

#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/duties/duty_screens_test_support.h"
#include "app/features/tasks/presentation/task_card_widgets.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DutyCardTest : public testing::DutyScreenTest {
 protected:
  DutyTemplateCardScreen* open(qint64 id) {
    card_ = show<DutyTemplateCardScreen>(
        [id](foundation::ProviderContainer& c, QWidget* w) { return new DutyTemplateCardScreen(c, id, w); },
        u"/tasks/duty"_s);
    foundation::spawn(router_->push(u"/tasks/duty/"_s + QString::number(id)), u"[DutyTest]"_s);
    foundation::testing::settleUi();
    return card_;
  }
  QString text(const QString& key) const {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : u"<none>"_s;
  }
  // The user ids of the queue rows, top to bottom.
  QStringList queue() const {
    QList<QWidget*> rows;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (w->objectName().startsWith(u"duty-queue-item-"_s) && w->isVisibleTo(window_.get())) rows << w;
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList ids;
    for (QWidget* row : rows) ids << row->objectName().mid(16);
    return ids;
  }
  int upcomingRows() const {
    int n = 0;
    for (QWidget* w : window_->findChildren<QWidget*>(u"duty-upcoming-date"_s))
      n += w->isVisibleTo(window_.get());
    return n;
  }

  DutyTemplateCardScreen* card_ = nullptr;
};

TEST_F(DutyCardTest, TheQueueStartsWithWhoServesNext) {
  data_.duties[0].lastRotationIdx = 1;
  open(21);
  EXPECT_EQ(card_->state(), DutyTemplateCardScreen::State::duty);
  EXPECT_EQ(text(u"duty-next-server"_s), u"Clara Smith"_s);
  EXPECT_EQ(text(u"duty-next-run"_s), u"December 20, 09:30"_s);
  EXPECT_EQ(queue(), (QStringList{u"13"_s, u"11"_s, u"12"_s}));
  QWidget* first = find(u"duty-queue-item-13"_s);
  EXPECT_NE(first->findChild<TaskCardPill*>(u"duty-queue-next-chip"_s), nullptr);
  EXPECT_EQ(find(u"duty-queue-item-11"_s)->findChild<TaskCardPill*>(u"duty-queue-next-chip"_s), nullptr);
  EXPECT_EQ(text(u"duty-card-summary"_s), u"Weekly: Sun, 09:30"_s);
  EXPECT_EQ(find<TaskCardPill>(u"duty-state-chip"_s)->label(), u"Active"_s);
  EXPECT_EQ(find<SecondaryButton>(u"duty-toggle-active"_s)->label(), u"Pause"_s);
  EXPECT_EQ(text(u"duty-last-run"_s), u"Last run: December 13, 09:30"_s);
  // Sundays from the clock's day on, at most as many as the schedule gives.
  EXPECT_GT(upcomingRows(), 0);
  EXPECT_EQ(find<TaskCardLine>(u"duty-upcoming-date"_s)->text(), u"December 20, 09:30"_s);
}

TEST_F(DutyCardTest, PausedOrWithoutNextRunShowsThePausedNote) {
  struct Case {
    qint64 id;
    bool active;
    QString toggle;
    QString chip;
  };
  data_.duties[1].nextRunAt.reset();
  const std::vector<Case> cases = {{23, false, u"Resume"_s, u"Paused"_s},
                                   {22, true, u"Pause"_s, u"Active"_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open(c.id);
    EXPECT_NE(find(u"duty-paused-note"_s), nullptr);
    EXPECT_EQ(upcomingRows(), 0);
    EXPECT_EQ(find(u"duty-next-run"_s), nullptr);
    EXPECT_EQ(find<SecondaryButton>(u"duty-toggle-active"_s)->label(), c.toggle);
    EXPECT_EQ(find<TaskCardPill>(u"duty-state-chip"_s)->label(), c.chip);
  }
}

TEST_F(DutyCardTest, OneAssigneeOrAnEmptyQueueShowsNoQueue) {
  data_.people.removeAt(3);  // 14, the fixed assignee of 22, left
  open(22);
  EXPECT_EQ(find(u"duty-queue-card"_s), nullptr);
  EXPECT_EQ(text(u"duty-next-server"_s), u"Member #14"_s);
  EXPECT_EQ(find(u"duty-next-placeholder"_s), nullptr);

  data_.duties[1].fixedAssigneeId.reset();
  open(22);
  EXPECT_EQ(text(u"duty-next-server"_s), u"No one assigned"_s);
  EXPECT_NE(find(u"duty-next-placeholder"_s), nullptr);

  open(24);  // in turn, nobody queued
  EXPECT_EQ(find(u"duty-queue-card"_s), nullptr);
  EXPECT_EQ(text(u"duty-next-server"_s), u"No one assigned"_s);
  EXPECT_EQ(text(u"duty-card-summary"_s), u"Every 2 days, 7:5"_s);
}

TEST_F(DutyCardTest, ActionsCallTheServerAndSayWhatHappened) {
  open(21);
  click(u"duty-toggle-active"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"active 21 off"_s});
  EXPECT_TRUE(toasts().isEmpty());

  click(u"duty-run-now"_s);
  EXPECT_EQ(writes_->calls.last(), u"run 21"_s);
  EXPECT_EQ(toasts(), QStringList{u"Task created"_s});
  // Its action opens the created task.
  click(u"app-toast-action"_s);
  EXPECT_EQ(router_->location(), u"/tasks/501"_s);
  router_->pop();

  click(u"duty-edit"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty/21/edit"_s);
  router_->pop();

  writes_->failWith =
      std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"Rotation is busy"_s));
  click(u"duty-run-now"_s);
  EXPECT_EQ(toasts(), QStringList{u"Rotation is busy"_s});
}

TEST_F(DutyCardTest, DeletingAsksFirstAndThenLeavesTheCard) {
  open(21);
  click(u"duty-delete"_s);
  auto* dialog = find<HalvorenDialog>(u"duty-delete-confirm"_s);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(find(u"halvoren-dialog-secondary"_s), nullptr);
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
  EXPECT_EQ(router_->location(), u"/tasks/duty/21"_s);

  click(u"duty-delete"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"delete 21"_s});
  EXPECT_EQ(toasts(), QStringList{u"Rotation deleted"_s});
  EXPECT_EQ(router_->location(), u"/tasks/duty"_s);
}

TEST_F(DutyCardTest, AFailedDeleteKeepsTheCard) {
  open(21);
  writes_->failWith = std::make_exception_ptr(std::runtime_error("refused"));
  click(u"duty-delete"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(toasts(), QStringList{u"Couldn't complete the action"_s});
  EXPECT_EQ(router_->location(), u"/tasks/duty/21"_s);
  EXPECT_EQ(card_->state(), DutyTemplateCardScreen::State::duty);
}

TEST_F(DutyCardTest, AFailedLoadSaysSoInBothLanguages) {
  data_.loadFailure = std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"gone"_s));
  open(21);
  EXPECT_EQ(card_->state(), DutyTemplateCardScreen::State::failed);
  EXPECT_EQ(text(u"duty-message"_s), u"Couldn't load rotations"_s);
  language_ = u"ru"_s;
  open(21);
  EXPECT_EQ(text(u"duty-message"_s), u"Не удалось загрузить очередности"_s);
}

}  // namespace
}  // namespace halvoren
