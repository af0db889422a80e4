// The rotation list: the order of active and paused rotations, each row's status line and end, the error
// body's retry, and where its buttons lead.
#include "app/features/tasks/presentation/duties/duty_templates_screen.h"

#include "app/core/ui/common/kit_label.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/duties/duty_screens_test_support.h"
#include "app/features/tasks/presentation/duties/duty_tile.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DutyListTest : public testing::DutyScreenTest {
 protected:
  DutyTemplatesScreen* open() {
    screen_ = show<DutyTemplatesScreen>(
        [](foundation::ProviderContainer& c, QWidget* w) { return new DutyTemplatesScreen(c, w); });
    return screen_;
  }
  // The rows and the paused header from top to bottom.
  QStringList rows() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QWidget*> shown;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      const QString key = w->objectName();
      if ((key.startsWith(u"duty-tile-"_s) && qobject_cast<DutyTile*>(w)) || key == u"duty-paused-header"_s) {
        if (w->isVisibleTo(window_.get())) shown << w;
      }
    }
    std::sort(shown.begin(), shown.end(), [this](QWidget* a, QWidget* b) {
      return a->mapTo(window_.get(), QPoint()).y() < b->mapTo(window_.get(), QPoint()).y();
    });
    QStringList keys;
    for (QWidget* w : shown) keys << w->objectName();
    return keys;
  }
  DutyTile* tile(qint64 id) const { return find<DutyTile>(u"duty-tile-"_s + QString::number(id)); }

  DutyTemplatesScreen* screen_ = nullptr;
};

TEST_F(DutyListTest, PausedRotationsFollowUnderTheirHeader) {
  open();
  EXPECT_EQ(screen_->state(), DutyTemplatesScreen::State::list);
  EXPECT_EQ(rows(), (QStringList{u"duty-tile-21"_s, u"duty-tile-22"_s, u"duty-tile-24"_s,
                                 u"duty-paused-header"_s, u"duty-tile-23"_s}));
  // Without a paused rotation there is no header.
  data_.duties.removeAt(2);
  open();
  EXPECT_EQ(rows(), (QStringList{u"duty-tile-21"_s, u"duty-tile-22"_s, u"duty-tile-24"_s}));
}

TEST_F(DutyListTest, EachRowNamesTheNextServerOrSaysPaused) {
  // The fixed assignee of 22 has left the workspace.
  data_.people.removeAt(3);
  // 24 is active but has no next run.
  data_.duties[3].nextRunAt.reset();
  data_.duties[3].executors = {{12, 0}};
  open();
  struct Case {
    qint64 id;
    QString status;
    bool avatar;
  };
  const std::vector<Case> cases = {
      // In turn A, B, C with the last index at A: B serves next.
      {21, u"Next: \u2068Boris Ivanov\u2069 · December 20, 09:30"_s, true},
      {22, u"Next: \u2068Member #14\u2069 · December 20, 12:00"_s, true},
      {23, u"Paused"_s, false},
      {24, u"Paused"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(tile(c.id), nullptr);
    EXPECT_EQ(tile(c.id)->statusLine(), c.status);
    EXPECT_EQ(tile(c.id)->showsAvatar(), c.avatar);
    EXPECT_EQ(tile(c.id)->findChild<QWidget*>(u"duty-tile-chevron"_s) != nullptr, !c.avatar);
  }
}

TEST_F(DutyListTest, RoundRobinRowsWrapAroundAndAnEmptyQueueHasNoOne) {
  data_.duties[0].lastRotationIdx = 2;
  data_.duties[1].active = false;
  data_.duties[3].executors.clear();
  open();
  EXPECT_EQ(tile(21)->statusLine(), u"Next: \u2068Anna Petrova\u2069 · December 20, 09:30"_s);
  EXPECT_EQ(tile(24)->statusLine(), u"Next: \u2068No one assigned\u2069 · December 17, 07:05"_s);
  EXPECT_FALSE(tile(24)->showsAvatar());
  language_ = u"ru"_s;
  open();
  EXPECT_EQ(tile(21)->statusLine(), u"Следующий: \u2068Anna Petrova\u2069 · 20 декабря, 09:30"_s);
  EXPECT_EQ(tile(22)->statusLine(), u"Приостановлена"_s);
}

TEST_F(DutyListTest, AFailedLoadOffersRetryAndF5) {
  data_.loadFailure = std::make_exception_ptr(std::runtime_error("offline"));
  open();
  EXPECT_EQ(screen_->state(), DutyTemplatesScreen::State::failed);
  EXPECT_EQ(*data_.listLoads, 1);
  click(u"duty-list-retry"_s);
  EXPECT_EQ(*data_.listLoads, 2);
  QTest::keyClick(screen_, Qt::Key_F5);
  foundation::testing::settleUi();
  EXPECT_EQ(*data_.listLoads, 3);
  EXPECT_EQ(screen_->state(), DutyTemplatesScreen::State::failed);
}

TEST_F(DutyListTest, TheButtonsOpenTheFormAndARowOpensItsCard) {
  data_.duties.clear();
  open();
  EXPECT_EQ(screen_->state(), DutyTemplatesScreen::State::empty);
  auto* empty = find<TasksEmptyState>(u"duty-list-empty"_s);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->title(), u"No rotations yet"_s);
  click(u"tasks-empty-action"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty/create"_s);

  data_ = DutyPreviewData::sample(data_.now);
  open();
  click(u"duty-create-button"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty/create"_s);
  router_->pop();
  click(u"duty-tile-23"_s);
  EXPECT_EQ(router_->location(), u"/tasks/duty/23"_s);
}

TEST_F(DutyListTest, WhileLoadingASpinnerShows) {
  data_.holdLoads =
      std::make_shared<foundation::StreamController<int>>(foundation::StreamController<int>::single());
  open();
  EXPECT_EQ(screen_->state(), DutyTemplatesScreen::State::loading);
  EXPECT_NE(find(u"duty-loading"_s), nullptr);
}

}  // namespace
}  // namespace halvoren
