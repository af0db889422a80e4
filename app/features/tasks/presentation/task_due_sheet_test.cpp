// The due sheet's rows and what each returns: the presets computed from the sheet's "now" (a Wednesday, a
// Sunday, the last evening of the year), "No due date" only where the caller allows it, and where the date
// picker starts.
#include "app/features/tasks/presentation/task_due_sheet.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

class TaskDueSheetTest : public ::testing::Test {
 protected:
  TaskDueSheetTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskDueSheetTest() override {
    window_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  TaskDueSheetBody* open(DateTime now, bool allowNone, std::optional<DateTime> initial = std::nullopt,
                         const char* language = "en") {
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QString::fromLatin1(language)));
    window_->resize(420, 600);
    TaskDueSheetOptions options{.initial = initial,
                                .earliest = taskDueEarliestPastYear(now),
                                .latest = taskDueLatest(now),
                                .title = u"Due"_s,
                                .allowNone = allowNone};
    auto* body = new TaskDueSheetBody(options, now, window_.get());
    body->setOnChosen([this](const TaskDueSelection& s) { chosen_.append(s); });
    body->resize(420, 600);
    window_->show();
    foundation::testing::settleUi();
    return body;
  }
  QStringList rowKeys() const {
    QStringList keys;
    for (auto* row : window_->findChildren<HalvorenFormRow*>())
      if (row->objectName().startsWith(u"task-due-"_s)) keys << row->objectName();
    return keys;
  }
  QString hint(const QString& key) const {
    auto* row = window_->findChild<HalvorenFormRow*>(key);
    auto* value = row ? qobject_cast<KitLabel*>(row->valueWidget()) : nullptr;
    return value ? value->text() : QString();
  }
  void click(const QString& key) {
    foundation::testing::clickKey(*window_, key);
    foundation::testing::settleUi();
  }

  std::unique_ptr<QWidget> window_;
  QList<TaskDueSelection> chosen_;
};

TEST_F(TaskDueSheetTest, PresetsFallOnTheWorkdayEndOfTheirDays) {
  struct Case {
    const char* name;
    DateTime now;
    QList<DateTime> due;  // today, tomorrow, weekend, in a week
  };
  const std::vector<Case> cases = {
      {"wednesday 10:00",
       DateTime::local(2026, 12, 16, 10, 0),
       {DateTime::local(2026, 12, 16, 18), DateTime::local(2026, 12, 17, 18),
        DateTime::local(2026, 12, 19, 18), DateTime::local(2026, 12, 23, 18)}},
      {"sunday: the weekend is today",
       DateTime::local(2026, 12, 20, 11, 0),
       {DateTime::local(2026, 12, 20, 18), DateTime::local(2026, 12, 21, 18),
        DateTime::local(2026, 12, 20, 18), DateTime::local(2026, 12, 27, 18)}},
      {"31 december, across the year",
       DateTime::local(2026, 12, 31, 22, 0),
       {DateTime::local(2026, 12, 31, 18), DateTime::local(2027, 1, 1, 18), DateTime::local(2027, 1, 2, 18),
        DateTime::local(2027, 1, 7, 18)}},
  };
  const QStringList presets = {u"task-due-today"_s, u"task-due-tomorrow"_s, u"task-due-weekend"_s,
                               u"task-due-next-week"_s};
  for (const Case& c : cases) {
    open(c.now, true);
    for (int i = 0; i < presets.size(); ++i) {
      chosen_.clear();
      click(presets[i]);
      ASSERT_EQ(chosen_.size(), 1) << c.name << " " << presets[i].toStdString();
      EXPECT_EQ(chosen_[0].dueAt, c.due[i]) << c.name << " " << presets[i].toStdString();
    }
  }
}

TEST_F(TaskDueSheetTest, RowsHintsAndLabelsFollowTheCallerAndTheLanguage) {
  const DateTime wednesday = DateTime::local(2026, 12, 16, 10, 0);
  open(wednesday, false);
  EXPECT_EQ(rowKeys(), (QStringList{u"task-due-today"_s, u"task-due-tomorrow"_s, u"task-due-weekend"_s,
                                    u"task-due-next-week"_s, u"task-due-pick"_s}));
  EXPECT_EQ(hint(u"task-due-today"_s), u"Wed, 18:00"_s);
  EXPECT_EQ(hint(u"task-due-weekend"_s), u"Sat, Dec 19, 18:00"_s);
  click(u"task-due-tomorrow"_s);
  ASSERT_EQ(chosen_.size(), 1);
  EXPECT_EQ(chosen_[0].label, u"Tomorrow"_s);

  chosen_.clear();
  open(wednesday, true, std::nullopt, "ru");
  EXPECT_EQ(rowKeys().size(), 6);
  EXPECT_EQ(hint(u"task-due-today"_s), u"Ср, 18:00"_s);
  click(u"task-due-next-week"_s);
  ASSERT_EQ(chosen_.size(), 1);
  EXPECT_EQ(chosen_[0].label, u"Через неделю"_s);
  // "No due date" returns the empty selection, which the caller stores as no due date.
  click(u"task-due-none"_s);
  ASSERT_EQ(chosen_.size(), 2);
  EXPECT_EQ(chosen_[1], TaskDueSelection{});
}

TEST_F(TaskDueSheetTest, ThePickerStartsAtTheDueTimeOrTomorrowEvening) {
  const DateTime now = DateTime::local(2026, 12, 31, 19, 30);
  EXPECT_EQ(open(now, true)->pickerStart(), DateTime::local(2027, 1, 1, 18));
  const DateTime due = DateTime::local(2027, 3, 5, 9, 15);
  EXPECT_EQ(open(now, true, due)->pickerStart(), due);
  EXPECT_EQ(taskDueLatest(now), DateTime::local(2031, 1, 1));
  EXPECT_EQ(taskDueEarliestPastYear(now), DateTime::local(2025, 1, 1));
}

}  // namespace
}  // namespace halvoren
