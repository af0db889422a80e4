// ctest-label: realtime (the local database answers from its own thread)
// The group form on a scripted server: what each mode shows, the schedule and reminder pickers driven by
// keys and clicks, the reminder note, saving and archiving.
#include "app/features/groups/presentation/form/group_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/features/groups/application/group_form_controller.h"
#include "app/features/groups/presentation/form/group_form_test_support.h"
#include "app/features/groups/presentation/form/group_time_entry.h"

#include "foundation/async/shared_future.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/tab_walk.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

class GroupFormScreenTest : public testing::GroupFormFixture {
 protected:
  GroupFormScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  std::vector<foundation::Override> overrides() override {
    auto list = testing::GroupFormFixture::overrides();
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/home"_s, u"/groups/:groupId/edit"_s})
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    list.push_back(appRouterProvider.overrideWithValue(router));
    return list;
  }
  ~GroupFormScreenTest() override {
    window_.reset();
    foundation::testing::settleUi(*clock);
    clearApplicationTheme();
  }

  GroupFormScreen* open(SmallGroupPtr group, bool withDone = false) {
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 1400);
    std::function<void()> done;
    if (withDone) done = [this] { ++doneCount_; };
    screen_ = new GroupFormScreen(*container, std::move(group), done, window_.get());
    screen_->setGeometry(window_->rect());
    window_->show();
    settle();
    return screen_;
  }
  void settle() { foundation::testing::settleUi(*clock); }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  QString textOf(const QString& key) const {
    auto* label = qobject_cast<KitLabel*>(find(key));
    return label ? label->text() : u"<none>"_s;
  }
  QString fieldText(const QString& key) const {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    return field && field->controller() ? field->controller()->text() : u"<none>"_s;
  }
  // Replaces the time in the open time sheet and presses `key` there.
  void typeTime(const QString& text) {
    auto* field = qobject_cast<HalvorenTextField*>(find(u"group-form-time-field"_s));
    ASSERT_NE(field, nullptr);
    QWidget* editor = field->input()->editor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    settle();
  }
  void pressInTime(Qt::Key key) {
    auto* field = qobject_cast<HalvorenTextField*>(find(u"group-form-time-field"_s));
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field->input()->editor(), key);
    settle();
  }
  GroupTimeEntry* timeEntry() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_->findChild<GroupTimeEntry*>();
  }
  const GroupFormState& state() const {
    return container->read(groupFormControllerProvider(GroupFormKey{screen_->group()}).notifier())->state();
  }
  SmallGroupPtr wednesdayGroup(Json extra = Json::object()) {
    Json fields = {{"dayOfWeek", 3},         {"meetingTime", "19:00"},  {"reminderEnabled", true},
                   {"reminderDayOfWeek", 4}, {"reminderTime", "09:00"}, {"address", "Main st 1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return group(12, u"Alpha"_s, fields);
  }

  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<QWidget> window_;
  GroupFormScreen* screen_ = nullptr;
  int doneCount_ = 0;
};

TEST_F(GroupFormScreenTest, TheCreateFormStartsEmptyWithTheChatSwitchAndNote) {
  open(nullptr);
  for (const QString& key :
       {u"group-form-name"_s, u"group-form-address"_s, u"group-form-metro"_s, u"group-form-description"_s})
    EXPECT_EQ(fieldText(key), QString()) << key.toStdString();
  EXPECT_NE(find(u"group-form-autochat"_s), nullptr);
  EXPECT_NE(find(u"group-form-create-note"_s), nullptr);
  EXPECT_EQ(find(u"group-form-reminder-section"_s), nullptr);
  EXPECT_EQ(find(u"group-form-archive"_s), nullptr);
  EXPECT_EQ(find(u"group-form-attendance"_s), nullptr);
  EXPECT_EQ(textOf(u"group-form-schedule-value"_s), u"Not set"_s);
}

TEST_F(GroupFormScreenTest, TheEditFormFillsOnlyWhatTheGroupHas) {
  open(group(5, u"Beta"_s, {{"viewerRole", "LEADER"}}));
  EXPECT_EQ(fieldText(u"group-form-name"_s), u"Beta"_s);
  EXPECT_EQ(fieldText(u"group-form-address"_s), QString());
  EXPECT_EQ(fieldText(u"group-form-metro"_s), QString());
  EXPECT_EQ(fieldText(u"group-form-description"_s), QString());
  EXPECT_EQ(find(u"group-form-autochat"_s), nullptr);
  EXPECT_EQ(textOf(u"group-form-reminders-value"_s), u"90 min before"_s);
  EXPECT_EQ(find(u"group-form-archive"_s), nullptr) << "a leader who is no administrator cannot archive";
  // Without a schedule the reminder cannot be turned on.
  EXPECT_EQ(find(u"group-form-reminder-when"_s), nullptr);
  EXPECT_EQ(textOf(u"group-form-reminder-helper"_s),
            u"To turn the reminder on, set a schedule and enable attendance tracking."_s);
  auto* toggle = qobject_cast<HalvorenSwitch*>(find(u"group-form-reminder-enabled-switch"_s));
  ASSERT_NE(toggle, nullptr);
  click(u"group-form-reminder-enabled-switch"_s);
  EXPECT_FALSE(state().reminderEnabled);
}

TEST_F(GroupFormScreenTest, TheSchedulePickerTakesAWeekdayThenATypedTime) {
  open(group(5, u"Beta"_s));
  click(u"group-form-schedule"_s);
  click(u"group-form-day-3"_s);
  auto* entry = timeEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->minutes(), 19 * 60) << "a group without a schedule starts at 19:00";
  typeTime(u"7:5"_s);
  EXPECT_EQ(entry->minutes(), 7 * 60 + 5);
  pressInTime(Qt::Key_Up);
  EXPECT_EQ(fieldText(u"group-form-time-field"_s), u"07:06"_s);
  pressInTime(Qt::Key_PageDown);
  EXPECT_EQ(fieldText(u"group-form-time-field"_s), u"06:06"_s);
  typeTime(u"18:3"_s);
  pressInTime(Qt::Key_Return);
  EXPECT_EQ(state().dayOfWeek, 3);
  EXPECT_EQ(state().meetingTime, u"18:03"_s);
  EXPECT_EQ(textOf(u"group-form-schedule-value"_s), u"Wed, 18:03"_s);
  EXPECT_EQ(find(u"group-form-time-field"_s), nullptr) << "the sheet is closed";
}

TEST_F(GroupFormScreenTest, AnUnreadableTimeCannotBeChosen) {
  open(group(5, u"Beta"_s));
  click(u"group-form-schedule"_s);
  click(u"group-form-day-1"_s);
  typeTime(u"25:00"_s);
  pressInTime(Qt::Key_Return);
  click(u"group-form-time-done"_s);
  EXPECT_NE(find(u"group-form-time-field"_s), nullptr) << "still open";
  EXPECT_FALSE(state().dayOfWeek);
}

// The reminder's switch flipped by keyboard builds its card again (the time row comes and goes with it):
// the keyboard stays on the new switch, which a reader hears in its new state, and no control on the way.
TEST_F(GroupFormScreenTest, TheReminderSwitchKeepsTheKeyboardAsItsCardIsBuiltAgain) {
  open(wednesdayGroup());
  QApplication::setActiveWindow(window_.get());
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "turned on" : "turned off");
    QWidget* toggle = find(u"group-form-reminder-enabled-switch"_s);
    ASSERT_NE(toggle, nullptr);
    toggle->setFocus(Qt::TabFocusReason);
    const testing::FocusTrail trail;
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
    EXPECT_EQ(state().reminderEnabled, on);
    EXPECT_EQ(find(u"group-form-reminder-when"_s) != nullptr, on);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, find(u"group-form-reminder-enabled-switch"_s))
        << "the keyboard is on " << foundation::testing::tabStopKey(focused).toStdString();
    EXPECT_TRUE(trail.allNamed() && trail.heard().size() <= 1)
        << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
  }
}

TEST_F(GroupFormScreenTest, TheReminderSlotPickerOffersTheMeetingDayAndTheNext) {
  open(wednesdayGroup());
  EXPECT_EQ(textOf(u"group-form-reminder-when-value"_s), u"Thu, 09:00"_s);
  click(u"group-form-reminder-when"_s);
  EXPECT_NE(find(u"group-form-reminder-day-3"_s), nullptr);
  EXPECT_NE(find(u"group-form-reminder-day-4"_s), nullptr);
  EXPECT_EQ(find(u"group-form-reminder-day-5"_s), nullptr);
  click(u"group-form-reminder-day-3"_s);
  auto* entry = timeEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->minutes(), 9 * 60) << "starts at the current reminder time";
  click(u"group-form-time-done"_s);
  EXPECT_EQ(state().reminderDayOfWeek, 3);
  EXPECT_EQ(state().reminderTime, u"09:00"_s);
  // Wednesday 09:00 lies before the 19:00 meeting: shown in the note, and Save stops it.
  EXPECT_EQ(
      textOf(u"group-form-reminder-helper"_s),
      u"On the meeting day the reminder must be later than the start — pick a later time or the next day."_s);
  click(u"group-form-submit"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_EQ(
      textOf(u"group-form-submit-error"_s),
      u"On the meeting day the reminder must be later than the start — pick a later time or the next day."_s);
}

TEST_F(GroupFormScreenTest, WithAttendanceOffTheReminderShowsOffButSaveStillChecksIt) {
  open(wednesdayGroup({{"attendanceEnabled", false}, {"reminderDayOfWeek", 5}}));
  auto* toggle = qobject_cast<HalvorenSwitch*>(find(u"group-form-reminder-enabled-switch"_s));
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(find(u"group-form-reminder-when"_s), nullptr);
  click(u"group-form-check"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_EQ(
      textOf(u"group-form-submit-error"_s),
      u"On the meeting day the reminder must be later than the start — pick a later time or the next day."_s);
}

TEST_F(GroupFormScreenTest, TurningTheReminderOnTakesTheDefaultSlot) {
  open(group(12, u"Alpha"_s, {{"dayOfWeek", 3}, {"meetingTime", "19:00"}}));
  EXPECT_EQ(find(u"group-form-reminder-when"_s), nullptr);
  EXPECT_EQ(textOf(u"group-form-reminder-helper"_s),
            u"Leaders get a «Mark attendance» push at the chosen day and time."_s);
  click(u"group-form-reminder-enabled-switch"_s);
  EXPECT_TRUE(state().reminderEnabled);
  EXPECT_EQ(textOf(u"group-form-reminder-when-value"_s), u"Wed, 21:00"_s);
  click(u"group-form-reminder-enabled"_s);
  EXPECT_FALSE(state().reminderEnabled) << "a tap on the row flips it as well";
  EXPECT_EQ(find(u"group-form-reminder-when"_s), nullptr);
}

TEST_F(GroupFormScreenTest, TheOffsetPickerSetsTheMeetingReminder) {
  open(wednesdayGroup());
  click(u"group-form-reminders"_s);
  click(u"group-form-reminder-offset-45"_s);
  EXPECT_EQ(state().reminderOffsetMinutes, 45);
  EXPECT_EQ(textOf(u"group-form-reminders-value"_s), u"45 min before"_s);
}

TEST_F(GroupFormScreenTest, TypingAnAddressOffersSuggestionsAndAChoiceFillsTheFields) {
  const Json metro = Json::array({{{"name", "Тверская"}, {"line", "2"}}, {{"name", "Пушкинская"}}});
  const Json suggestions = Json::array({{{"value", "г Москва, ул Тверская, д 7"},
                                         {"fiasId", "f-7"},
                                         {"postalCode", "125009"},
                                         {"metro", metro}},
                                        {{"value", "г Москва, Тверской б-р, д 1"}, {"fiasId", "f-1"}}});
  struct Case {
    const char* name;
    QString row;
    QString address;
    QString metro;  // the metro field afterwards; "Arbatskaya" was typed before
  };
  const Case cases[] = {
      {"with stations", u"dadata-address-suggestion-f-7"_s, u"г Москва, ул Тверская, д 7"_s, u"Тверская"_s},
      {"without stations", u"dadata-address-suggestion-f-1"_s, u"г Москва, Тверской б-р, д 1"_s,
       u"Arbatskaya"_s},
  };
  for (const Case& c : cases) {
    answer(u"POST /api/v1/dadata/suggest/address"_s, ok({{"suggestions", suggestions}}));
    const qsizetype sentBefore = transport->requests().size();
    open(nullptr);
    for (const auto& [key, text] : {std::pair(u"group-form-metro"_s, u"Arbatskaya"_s),
                                    std::pair(u"group-form-address"_s, u"Tvers"_s)}) {
      auto* field = qobject_cast<HalvorenTextField*>(find(key));
      ASSERT_NE(field, nullptr) << c.name;
      QTest::keyClicks(field->input()->editor(), text);
    }
    settle();
    EXPECT_EQ(find(c.row), nullptr) << c.name << ": asked before the pause";
    clock->advance(std::chrono::milliseconds(300));
    settle();
    ASSERT_NE(find(c.row), nullptr) << c.name;
    click(c.row);
    EXPECT_EQ(fieldText(u"group-form-address"_s), c.address) << c.name;
    EXPECT_EQ(state().address, c.address) << c.name;
    EXPECT_EQ(fieldText(u"group-form-metro"_s), c.metro) << c.name;
    EXPECT_EQ(state().nearestMetro, c.metro) << c.name;
    EXPECT_EQ(find(u"dadata-address-suggestion-f-1"_s), nullptr) << c.name << ": the card stays open";
    int asked = 0;
    for (qsizetype i = sentBefore; i < transport->requests().size(); ++i)
      asked += transport->requests()[i].url.path() == u"/api/v1/dadata/suggest/address"_s;
    EXPECT_EQ(asked, 1) << c.name << ": one query for the burst, none for the choice";
    window_.reset();
    settle();
  }
}

TEST_F(GroupFormScreenTest, ABlankNameIsShownAtTheField) {
  open(nullptr);
  click(u"group-form-submit"_s);
  auto* field = qobject_cast<HalvorenTextField*>(find(u"group-form-name"_s));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(state().nameError, u"Enter the group name"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(GroupFormScreenTest, CreatingRunsTheDoneActionAfterTheServerAnswers) {
  answer(u"POST /api/v1/groups"_s, ok(groupJson(30, u"Alpha"_s)));
  open(nullptr, /*withDone=*/true);
  auto* name = qobject_cast<HalvorenTextField*>(find(u"group-form-name"_s));
  QTest::keyClicks(name->input()->editor(), u"Alpha"_s);
  settle();
  click(u"group-form-autochat-switch"_s);
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  EXPECT_EQ(lastBodyOf(u"POST /api/v1/groups"_s)["autoCreateChat"], false);
  EXPECT_EQ(doneCount_, 1);
}

TEST_F(GroupFormScreenTest, ARefusedSaveShowsTheServersMessageUnderTheForm) {
  answer(u"PATCH /api/v1/groups/12"_s, refused(403, "GROUP.FORBIDDEN", "Only leaders may edit"));
  open(wednesdayGroup(), /*withDone=*/true);
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  settle();
  EXPECT_EQ(textOf(u"group-form-submit-error"_s), u"Only leaders may edit"_s);
  EXPECT_EQ(doneCount_, 0);
}

TEST_F(GroupFormScreenTest, ArchivingAsksFirst) {
  open(wednesdayGroup(), /*withDone=*/true);
  click(u"group-form-archive"_s);
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_TRUE(transport->requests().isEmpty()) << "Cancel sends nothing";
  answer(u"DELETE /api/v1/groups/12"_s, ok(nullptr));
  click(u"group-form-archive"_s);
  click(u"group-form-archive-confirm"_s);
  EXPECT_EQ(requestsTo(u"DELETE /api/v1/groups/12"_s).size(), 1);
  EXPECT_EQ(doneCount_, 1);
}

TEST_F(GroupFormScreenTest, ASavedEditClosesWithTheSavedGroupAsTheResult) {
  answer(u"PATCH /api/v1/groups/12"_s, ok(groupJson(12, u"Renamed"_s)));
  const SmallGroupPtr edited = wednesdayGroup();
  foundation::SharedFuture<std::any> result(router->push(u"/groups/12/edit"_s, edited));
  settle();
  open(edited);
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  settle();
  ASSERT_TRUE(result.isReady());
  const std::any value = result.result();
  const auto* saved = std::any_cast<SmallGroupPtr>(&value);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ((*saved)->name, u"Renamed"_s);
  EXPECT_EQ(router->location(), u"/home"_s);
}

TEST_F(GroupFormScreenTest, AnArchivedGroupLeavesForHomeWithoutADoneAction) {
  answer(u"DELETE /api/v1/groups/12"_s, ok(nullptr));
  const SmallGroupPtr edited = wednesdayGroup();
  foundation::SharedFuture<std::any> result(router->push(u"/groups/12/edit"_s, edited));
  settle();
  open(edited);
  click(u"group-form-archive"_s);
  click(u"group-form-archive-confirm"_s);
  EXPECT_EQ(router->location(), u"/home"_s);
  EXPECT_EQ(router->pages().size(), 1);
}

}  // namespace
}  // namespace halvoren
