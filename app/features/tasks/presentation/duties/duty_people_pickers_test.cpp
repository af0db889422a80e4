// The people sheets of the rotation form over the workspace's members: one person, or several in the order
// they were ticked.
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/tasks/presentation/duties/duty_screens_test_support.h"
#include "app/features/tasks/presentation/task_people_pickers.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QCoro::Task<> keepMany(std::shared_ptr<TaskPeoplePickers> pickers, QPointer<QWidget> context,
                       QList<qint64> chosen,
                       std::shared_ptr<std::optional<std::optional<QList<qint64>>>> out) {
  *out = co_await pickers->pickMany(context, chosen, u"Who serves (in turn)"_s, {});
}

QCoro::Task<> keepOne(std::shared_ptr<TaskPeoplePickers> pickers, QPointer<QWidget> context,
                      std::shared_ptr<std::optional<std::optional<PickerPerson>>> out) {
  *out = co_await pickers->pickOne(context, 12, u"Assignee"_s);
}

class DutyPeoplePickersTest : public testing::DutyScreenTest {
 protected:
  DutyPeoplePickersTest() {
    host_ = show<QWidget>([](foundation::ProviderContainer&, QWidget* w) { return new QWidget(w); });
    sheets_ = sheetTaskPeoplePickers(*container_);
  }
  QWidget* host_ = nullptr;
  std::shared_ptr<TaskPeoplePickers> sheets_;
};

TEST_F(DutyPeoplePickersTest, SeveralPeopleComeBackInTheOrderTheyWereTicked) {
  auto out = std::make_shared<std::optional<std::optional<QList<qint64>>>>();
  foundation::spawn(keepMany(sheets_, host_, {13}, out), u"[DutyTest]"_s);
  foundation::testing::settleUi();
  ASSERT_NE(find(u"pick-12"_s), nullptr);
  click(u"pick-12"_s);
  click(u"pick-13"_s);
  click(u"pick-11"_s);
  EXPECT_FALSE(out->has_value());
  click(u"task-people-picker-done"_s);
  ASSERT_TRUE(out->has_value());
  EXPECT_EQ(**out, (QList<qint64>{12, 11}));
}

TEST_F(DutyPeoplePickersTest, OnePersonIsPickedWithATapAndDismissingGivesNone) {
  auto out = std::make_shared<std::optional<std::optional<PickerPerson>>>();
  foundation::spawn(keepOne(sheets_, host_, out), u"[DutyTest]"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"task-people-picker-done"_s), nullptr);
  click(u"pick-14"_s);
  ASSERT_TRUE(out->has_value() && out->value().has_value());
  EXPECT_EQ(out->value()->name, u"David Lee"_s);

  auto many = std::make_shared<std::optional<std::optional<QList<qint64>>>>();
  foundation::spawn(keepMany(sheets_, host_, {11}, many), u"[DutyTest]"_s);
  foundation::testing::settleUi();
  for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
  foundation::testing::settleUi();
  ASSERT_TRUE(many->has_value());
  EXPECT_FALSE(many->value().has_value());
}

}  // namespace
}  // namespace halvoren
