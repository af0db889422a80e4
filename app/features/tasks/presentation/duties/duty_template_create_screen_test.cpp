// The rotation form: when it may be submitted, what creating and saving send, the queue's people sheet,
// removal and drag, the one-assignee sheet, failures, and leaving without saving.
#include "app/features/tasks/presentation/duties/duty_template_create_screen.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/duties/duty_pool_editor.h"
#include "app/features/tasks/presentation/duties/duty_screens_test_support.h"

#include <QtGui/QMouseEvent>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DutyFormTest : public testing::DutyScreenTest {
 protected:
  DutyTemplateCreateScreen* create(std::optional<DutyDraft> draft = std::nullopt) {
    form_ = show<DutyTemplateCreateScreen>(
        [draft](foundation::ProviderContainer& c, QWidget* w) {
          return new DutyTemplateCreateScreen(c, std::nullopt, draft, w);
        },
        u"/tasks/duty"_s);
    foundation::spawn(router_->push(u"/tasks/duty/create"_s), u"[DutyTest]"_s);
    foundation::testing::settleUi();
    return form_;
  }
  DutyTemplateCreateScreen* edit(qint64 id) {
    form_ = show<DutyTemplateCreateScreen>(
        [id](foundation::ProviderContainer& c, QWidget* w) {
          return new DutyTemplateCreateScreen(c, id, std::nullopt, w);
        },
        u"/tasks/duty/"_s + QString::number(id));
    foundation::spawn(router_->push(u"/tasks/duty/"_s + QString::number(id) + u"/edit"_s), u"[DutyTest]"_s);
    foundation::testing::settleUi();
    return form_;
  }
  void type(const QString& text) {
    find<HalvorenTextField>(u"duty-title-field"_s)->controller()->setText(text);
    foundation::testing::settleUi();
  }
  QString rowValue(const QString& key) const {
    auto* row = find<HalvorenFormRow>(key);
    auto* value = row ? qobject_cast<KitLabel*>(row->valueWidget()) : nullptr;
    return value ? value->text() : u"<none>"_s;
  }
  bool submitEnabled() const {
    auto* submit = find<PrimaryButton>(u"duty-submit"_s);
    return submit && submit->isEnabled();
  }
  QStringList poolKeys() const {
    QStringList keys;
    auto* list = find(u"duty-pool-list"_s);
    if (!list) return keys;
    QList<QWidget*> rows;
    for (QWidget* w : list->findChildren<QWidget*>()) {
      if (w->objectName().startsWith(u"duty-pool-item-"_s) && w->isVisibleTo(window_.get())) rows << w;
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (QWidget* row : rows) keys << row->objectName().mid(15);
    return keys;
  }
  void drag(const QString& gripKey, const QString& ontoKey, int dy) {
    QWidget* grip = find(gripKey);
    QWidget* onto = find(ontoKey);
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(onto, nullptr);
    const QPoint start(grip->width() / 2, grip->height() / 2);
    const QPoint target =
        grip->mapFrom(window_.get(), onto->mapTo(window_.get(), QPoint(10, onto->height() / 2 + dy)));
    QMouseEvent press(QEvent::MouseButtonPress, start, grip->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(grip, &press);
    QMouseEvent move(QEvent::MouseMove, target, grip->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, target, grip->mapToGlobal(target), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(grip, &release);
    foundation::testing::settleUi();
  }

  DutyTemplateCreateScreen* form_ = nullptr;
};

TEST_F(DutyFormTest, SubmitNeedsANameAndSomeoneToServe) {
  create();
  EXPECT_EQ(form_->recurrence(),
            (DutyRecurrence{.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {7}}));
  EXPECT_FALSE(submitEnabled());
  type(u"   "_s);
  pickers_->manyAnswers.push_back(QList<qint64>{11});
  click(u"duty-pool-add"_s);
  EXPECT_EQ(form_->pool(), QList<qint64>{11});
  EXPECT_FALSE(submitEnabled()) << "a name of blanks only";
  type(u" Coffee "_s);
  EXPECT_TRUE(submitEnabled());

  // One assignee with nobody chosen: disabled until the sheet gives someone.
  click(u"duty-rotation-FIXED"_s);
  EXPECT_FALSE(submitEnabled());
  EXPECT_EQ(rowValue(u"duty-fixed-assignee-row"_s), u"None"_s);
  pickers_->oneAnswers.push_back(data_.people[3]);
  click(u"duty-fixed-assignee-row"_s);
  EXPECT_EQ(form_->fixedAssigneeId(), 14);
  EXPECT_EQ(rowValue(u"duty-fixed-assignee-row"_s), u"David Lee"_s);
  EXPECT_TRUE(submitEnabled());
  EXPECT_EQ(pickers_->calls, (QStringList{u"many  Who serves (in turn)"_s, u"one - Assignee"_s}));

  // Back to in turn: the queue is still there; emptying it disables the button again.
  click(u"duty-rotation-ROUND_ROBIN"_s);
  EXPECT_EQ(poolKeys(), QStringList{u"11"_s});
  click(u"duty-pool-remove-11"_s);
  EXPECT_TRUE(form_->pool().isEmpty());
  EXPECT_NE(find(u"duty-pool-add"_s), nullptr);
  EXPECT_FALSE(submitEnabled());
}

TEST_F(DutyFormTest, CreatingSendsTheFormAndOpensTheNewRotation) {
  DutyDraft draft;
  draft.scopeType = u"GROUP"_s;
  draft.scopeId = 8;
  draft.projectId = 5;
  draft.executorUserIds = {13, 11};
  draft.fixedAssigneeId = 14;
  create(draft);
  EXPECT_EQ(rowValue(u"duty-scope-row"_s), u"Group"_s);
  type(u"  Greeting guests "_s);
  click(u"duty-priority-HIGH"_s);
  click(u"duty-acceptance-toggle"_s);
  click(u"duty-preset-DAILY"_s);
  click(u"duty-submit"_s);
  ASSERT_EQ(writes_->drafts.size(), 1);
  const DutyDraft& sent = writes_->drafts.first();
  // The name goes as typed: the controller trims it (and leaves the fixed assignee out in turn).
  EXPECT_EQ(sent.title, u"  Greeting guests "_s);
  EXPECT_EQ(DutyTemplatesController::createRequest(sent).title, u"Greeting guests"_s);
  EXPECT_EQ(sent.priority, u"HIGH"_s);
  EXPECT_TRUE(sent.needsAcceptance);
  EXPECT_EQ(sent.recurrence.preset, u"DAILY"_s);
  EXPECT_EQ(sent.executorUserIds, (QList<qint64>{13, 11}));
  EXPECT_EQ(sent.scopeType, u"GROUP"_s);
  EXPECT_EQ(sent.scopeId, 8);
  EXPECT_EQ(sent.projectId, 5);
  EXPECT_EQ(toasts(), QStringList{u"Rotation created"_s});
  // The form gave its place to the card: going back lands on the list.
  EXPECT_EQ(router_->location(), u"/tasks/duty/31"_s);
  router_->pop();
  EXPECT_EQ(router_->location(), u"/tasks/duty"_s);
}

TEST_F(DutyFormTest, ThePoolSheetKeepsTheQueueAndADragMovesARow) {
  create();
  type(u"Greeting"_s);
  pickers_->manyAnswers.push_back(QList<qint64>{11, 12, 13});
  click(u"duty-pool-add"_s);
  EXPECT_EQ(poolKeys(), (QStringList{u"11"_s, u"12"_s, u"13"_s}));
  // The same people again keep their places; a newcomer joins at the end; an unticked one leaves.
  pickers_->manyAnswers.push_back(QList<qint64>{13, 11, 15, 12});
  click(u"duty-pool-add"_s);
  EXPECT_EQ(poolKeys(), (QStringList{u"11"_s, u"12"_s, u"13"_s, u"15"_s}));
  pickers_->manyAnswers.push_back(QList<qint64>{11, 13, 15});
  click(u"duty-pool-add"_s);
  EXPECT_EQ(poolKeys(), (QStringList{u"11"_s, u"13"_s, u"15"_s}));
  EXPECT_EQ(pickers_->calls.last(), u"many 11,12,13,15 Who serves (in turn)"_s);
  // Dismissed: nothing changes.
  click(u"duty-pool-add"_s);
  EXPECT_EQ(form_->pool(), (QList<qint64>{11, 13, 15}));

  // The first row dropped below the last becomes the third.
  drag(u"duty-pool-grip-11"_s, u"duty-pool-item-15"_s, 20);
  EXPECT_EQ(poolKeys(), (QStringList{u"13"_s, u"15"_s, u"11"_s}));
  EXPECT_EQ(find<KitLabel>(u"duty-pool-name-11"_s)->text(), u"3. Anna Petrova"_s);
  // Dropped back on itself: no change.
  drag(u"duty-pool-grip-15"_s, u"duty-pool-item-15"_s, 0);
  EXPECT_EQ(form_->pool(), (QList<qint64>{13, 15, 11}));
  // Switching to one assignee and back keeps the queue, order included.
  click(u"duty-rotation-FIXED"_s);
  EXPECT_EQ(find(u"duty-pool-list"_s), nullptr);
  click(u"duty-rotation-ROUND_ROBIN"_s);
  EXPECT_EQ(poolKeys(), (QStringList{u"13"_s, u"15"_s, u"11"_s}));
  click(u"duty-submit"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"create Greeting pool=13,15,11 fixed=- ROUND_ROBIN"_s});
}

TEST_F(DutyFormTest, EditingInTurnReplacesTheExecutorsEvenWhenUnchanged) {
  edit(21);
  ASSERT_TRUE(form_->isSeeded());
  EXPECT_EQ(find<HalvorenTextField>(u"duty-title-field"_s)->controller()->text(),
            u"Greeting guests at the door"_s);
  EXPECT_EQ(poolKeys(), (QStringList{u"11"_s, u"12"_s, u"13"_s}));
  click(u"duty-submit"_s);
  EXPECT_EQ(writes_->calls,
            (QStringList{u"update 21 Greeting guests at the door ROUND_ROBIN NORMAL fixed=- review=off"_s,
                         u"executors 21 11,12,13"_s}));
  EXPECT_EQ(toasts(), QStringList{u"Saved"_s});
  // Saved: back on the card it came from.
  EXPECT_EQ(router_->location(), u"/tasks/duty/21"_s);
}

TEST_F(DutyFormTest, EditingWithOneAssigneeSendsNoExecutors) {
  edit(22);
  EXPECT_EQ(form_->rotationMode(), u"FIXED"_s);
  EXPECT_EQ(rowValue(u"duty-scope-row"_s), u"Ministry"_s);
  click(u"duty-submit"_s);
  EXPECT_EQ(writes_->calls,
            QStringList{u"update 22 Coffee after the service FIXED LOW fixed=14 review=on"_s});

  // A rotation turned from one assignee to in turn sends its queue and no assignee.
  writes_->calls.clear();
  edit(22);
  click(u"duty-rotation-ROUND_ROBIN"_s);
  pickers_->manyAnswers.push_back(QList<qint64>{12});
  click(u"duty-pool-add"_s);
  click(u"duty-submit"_s);
  EXPECT_EQ(writes_->calls,
            (QStringList{u"update 22 Coffee after the service ROUND_ROBIN LOW fixed=- review=on"_s,
                         u"executors 22 12"_s}));
}

TEST_F(DutyFormTest, AFailedSaveKeepsTheFieldsAndCanBeTriedAgain) {
  edit(21);
  type(u"Greeting, renamed"_s);
  writes_->failWith = std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"Title is taken"_s));
  click(u"duty-submit"_s);
  EXPECT_EQ(toasts(), QStringList{u"Title is taken"_s});
  EXPECT_FALSE(form_->isSubmitting());
  EXPECT_TRUE(submitEnabled());
  EXPECT_EQ(find<HalvorenTextField>(u"duty-title-field"_s)->controller()->text(), u"Greeting, renamed"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty/21/edit"_s);

  // A failure without a message, or not from the server, reads as the generic text.
  writes_->calls.clear();
  writes_->failWith = std::make_exception_ptr(std::runtime_error("socket"));
  click(u"duty-submit"_s);
  EXPECT_EQ(toasts(), QStringList{u"Couldn't complete the action"_s});
  writes_->calls.clear();
  click(u"duty-submit"_s);
  EXPECT_EQ(writes_->calls.size(), 2);
}

TEST_F(DutyFormTest, AFailedLoadShowsTheMessageAndLaterReloadsDoNotOverwriteTheForm) {
  data_.loadFailure = std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"gone"_s));
  edit(21);
  EXPECT_FALSE(form_->isSeeded());
  auto* message = find<KitLabel>(u"duty-message"_s);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), u"Couldn't load rotations"_s);
  EXPECT_EQ(find(u"duty-submit"_s), nullptr);

  data_.loadFailure = nullptr;
  edit(21);
  type(u"Mine"_s);
  container_->invalidate(dutyTemplateProvider(21));
  foundation::testing::settleUi();
  EXPECT_EQ(find<HalvorenTextField>(u"duty-title-field"_s)->controller()->text(), u"Mine"_s);
}

TEST_F(DutyFormTest, LeavingWithBackNeverSaves) {
  edit(21);
  type(u"Changed"_s);
  click(u"duty-back"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
  EXPECT_EQ(router_->location(), u"/tasks/duty/21"_s);
}

}  // namespace
}  // namespace halvoren
