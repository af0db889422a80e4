// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/groups/application/group_form_controller.h"

#include "app/features/groups/presentation/form/group_form_test_support.h"

#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

const QString kCreate = u"POST /api/v1/groups"_s;
const QString kUpdate = u"PATCH /api/v1/groups/12"_s;
const QString kArchive = u"DELETE /api/v1/groups/12"_s;

class GroupFormControllerTest : public testing::GroupFormFixture {
 protected:
  std::shared_ptr<GroupFormController> open(SmallGroupPtr seed) {
    key = GroupFormKey{std::move(seed)};
    keepAlive = container->listen(groupFormControllerProvider(key), [](const auto&, const auto&) {});
    return container->read(groupFormControllerProvider(key).notifier());
  }
  SmallGroupPtr submit(const std::shared_ptr<GroupFormController>& c) {
    return foundation::testing::runAsync(*clock, [c]() -> QCoro::Task<SmallGroupPtr> {
      co_return co_await c->submit(u"fallback"_s, u"name required"_s, u"reminder invalid"_s);
    });
  }
  bool archive(const std::shared_ptr<GroupFormController>& c) {
    return foundation::testing::runAsync(
        *clock, [c]() -> QCoro::Task<bool> { co_return co_await c->archive(u"fallback"_s); });
  }
  // Group 12 meeting on Wednesday at 19:00 with its reminder on Thursday at 09:00.
  SmallGroupPtr wednesdayGroup(Json extra = Json::object()) {
    Json fields = {{"dayOfWeek", 3},
                   {"meetingTime", "19:00"},
                   {"reminderEnabled", true},
                   {"reminderDayOfWeek", 4},
                   {"reminderTime", "09:00"},
                   {"address", " Main st 1 "},
                   {"nearestMetro", "Central"},
                   {"description", "Bible study"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return group(12, u"Alpha"_s, fields);
  }

  // Lets the form go, as a closed screen does, so that the next open starts again.
  void close() {
    keepAlive = {};
    foundation::testing::settleUi(*clock);
  }

  GroupFormKey key;
  foundation::Subscription keepAlive;
};

TEST_F(GroupFormControllerTest, StartsFromANewGroupOrFromTheGroup) {
  EXPECT_EQ(
      toString(open(nullptr)->state()),
      u"GroupFormState(name: , description: , address: , nearestMetro: , dayOfWeek: null, meetingTime: null, "
      "autoCreateChat: true, attendanceEnabled: true, reminderOffsetMinutes: 90, reminderEnabled: false, "
      "reminderDayOfWeek: null, reminderTime: null, submitting: false, nameError: null, submitError: null)"_s);
  const GroupFormState edited =
      open(group(5, u"Beta"_s, {{"reminderOffsetMinutes", 30}, {"attendanceEnabled", false}}))->state();
  EXPECT_EQ(edited.name, u"Beta"_s);
  EXPECT_EQ(edited.address, QString());
  EXPECT_EQ(edited.description, QString());
  EXPECT_EQ(edited.reminderOffsetMinutes, 30);
  EXPECT_FALSE(edited.attendanceEnabled);
  EXPECT_TRUE(edited.autoCreateChat);
}

TEST_F(GroupFormControllerTest, KeysAreTheSameGroupObjectNotAnEqualOne) {
  const SmallGroupPtr a = group(5, u"Beta"_s);
  const SmallGroupPtr copy = std::make_shared<const SmallGroup>(*a);
  EXPECT_EQ(GroupFormKey{a}, GroupFormKey{a});
  EXPECT_FALSE(GroupFormKey{a} == GroupFormKey{copy});
  EXPECT_EQ(GroupFormKey{}, GroupFormKey{nullptr});
  auto first = open(a);
  first->setName(u"Changed"_s);
  auto other = container->read(groupFormControllerProvider(GroupFormKey{copy}).notifier());
  EXPECT_EQ(other->state().name, u"Beta"_s);
}

TEST_F(GroupFormControllerTest, ReminderFollowsTheMeetingWhenTheScheduleChanges) {
  const struct {
    int fromDay;
    QString fromTime;
    std::optional<int> reminderDay;
    std::optional<QString> reminderTime;
    int toDay;
    QString toTime;
    std::optional<int> expectedDay;
    std::optional<QString> expectedTime;
  } cases[] = {
      // The next day stays the next day.
      {3, u"19:00"_s, 4, u"09:00"_s, 5, u"18:00"_s, 6, u"09:00"_s},
      {3, u"19:00"_s, 4, u"09:00"_s, 7, u"10:00"_s, 1, u"09:00"_s},
      // The same day keeps its time while it still comes after the start, else the default slot.
      {3, u"19:00"_s, 3, u"21:00"_s, 1, u"20:00"_s, 1, u"21:00"_s},
      {3, u"19:00"_s, 3, u"21:00"_s, 1, u"22:00"_s, 2, u"00:00"_s},
      {3, u"19:00"_s, 3, u"21:00"_s, 1, u"21:00"_s, 1, u"23:00"_s},
      // Without a complete slot nothing is computed.
      {3, u"19:00"_s, std::nullopt, u"21:00"_s, 5, u"10:00"_s, std::nullopt, u"21:00"_s},
      {3, u"19:00"_s, 4, std::nullopt, 5, u"10:00"_s, 4, std::nullopt},
      {3, u"19:00"_s, std::nullopt, std::nullopt, 5, u"10:00"_s, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto controller = open(nullptr);
    controller->setSchedule(c.fromDay, c.fromTime);
    controller->setReminderSlot(c.reminderDay, c.reminderTime);
    controller->setSchedule(c.toDay, c.toTime);
    const GroupFormState& s = controller->state();
    EXPECT_EQ(s.dayOfWeek, c.toDay);
    EXPECT_EQ(s.meetingTime, c.toTime);
    EXPECT_EQ(s.reminderDayOfWeek, c.expectedDay) << c.toDay << " " << c.toTime.toStdString();
    EXPECT_EQ(s.reminderTime, c.expectedTime) << c.toDay << " " << c.toTime.toStdString();
    close();
  }
}

TEST_F(GroupFormControllerTest, SwitchingTheReminderOnTakesAValidSlot) {
  const struct {
    std::optional<int> meetingDay;
    std::optional<QString> meetingTime;
    std::optional<int> day;
    std::optional<QString> time;
    std::optional<int> expectedDay;
    std::optional<QString> expectedTime;
  } cases[] = {
      {3, u"19:00"_s, 4, u"08:00"_s, 4, u"08:00"_s},               // valid: kept
      {3, u"19:00"_s, 5, u"08:00"_s, 3, u"21:00"_s},               // invalid: the default slot
      {5, u"22:30"_s, std::nullopt, std::nullopt, 6, u"00:30"_s},  // empty: the default slot
      {std::nullopt, std::nullopt, 5, u"08:00"_s, 5, u"08:00"_s},  // no schedule: left as it was
  };
  for (const auto& c : cases) {
    auto controller = open(nullptr);
    if (c.meetingDay) controller->setSchedule(*c.meetingDay, *c.meetingTime);
    controller->setReminderSlot(c.day, c.time);
    controller->setReminderEnabled(true);
    EXPECT_TRUE(controller->state().reminderEnabled);
    EXPECT_EQ(controller->state().reminderDayOfWeek, c.expectedDay);
    EXPECT_EQ(controller->state().reminderTime, c.expectedTime);
    controller->setReminderEnabled(false);
    EXPECT_FALSE(controller->state().reminderEnabled);
    EXPECT_EQ(controller->state().reminderTime, c.expectedTime) << "turning it off keeps the slot";
    close();
  }
}

TEST_F(GroupFormControllerTest, EveryEditButTheChatSwitchClearsTheSubmitError) {
  const struct {
    const char* name;
    std::function<void(GroupFormController&)> edit;
    bool clears;
  } cases[] = {
      {"name", [](GroupFormController& c) { c.setName(u"x"_s); }, true},
      {"description", [](GroupFormController& c) { c.setDescription(u"x"_s); }, true},
      {"address", [](GroupFormController& c) { c.setAddress(u"x"_s); }, true},
      {"metro", [](GroupFormController& c) { c.setNearestMetro(u"x"_s); }, true},
      {"schedule", [](GroupFormController& c) { c.setSchedule(2, u"10:00"_s); }, true},
      {"reminder", [](GroupFormController& c) { c.setReminderEnabled(false); }, true},
      {"slot", [](GroupFormController& c) { c.setReminderSlot(4, u"10:00"_s); }, true},
      {"offset", [](GroupFormController& c) { c.setReminderOffset(30); }, true},
      {"attendance", [](GroupFormController& c) { c.setAttendanceEnabled(false); }, true},
      {"chat", [](GroupFormController& c) { c.setAutoCreateChat(false); }, false},
  };
  for (const auto& c : cases) {
    answer(kUpdate, refused(409, "GROUP.CONFLICT", "Taken"));
    auto controller = open(wednesdayGroup());
    EXPECT_EQ(submit(controller), nullptr);
    ASSERT_EQ(controller->state().submitError, u"Taken"_s) << c.name;
    c.edit(*controller);
    EXPECT_EQ(controller->state().submitError.has_value(), !c.clears) << c.name;
    close();
  }
}

TEST_F(GroupFormControllerTest, ABlankNameIsRefusedWithoutARequest) {
  auto controller = open(nullptr);
  controller->setName(u"   "_s);
  controller->setAddress(u"Main st"_s);
  EXPECT_EQ(submit(controller), nullptr);
  EXPECT_EQ(controller->state().nameError, u"name required"_s);
  EXPECT_FALSE(controller->state().submitting);
  EXPECT_EQ(controller->state().address, u"Main st"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
  controller->setName(u"A"_s);
  EXPECT_FALSE(controller->state().nameError);
}

TEST_F(GroupFormControllerTest, AnEditedGroupWithAnInvalidReminderIsNotSent) {
  // Attendance switched off still leaves the stored reminder on, and Save checks it.
  auto controller = open(wednesdayGroup({{"reminderDayOfWeek", 5}, {"attendanceEnabled", false}}));
  EXPECT_EQ(submit(controller), nullptr);
  EXPECT_EQ(controller->state().submitError, u"reminder invalid"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(GroupFormControllerTest, ANewGroupsSlotIsNotChecked) {
  answer(kCreate, ok(groupJson(30, u"New"_s)));
  auto controller = open(nullptr);
  controller->setName(u"New"_s);
  controller->setReminderSlot(1, u"nonsense"_s);
  controller->setReminderEnabled(true);
  EXPECT_NE(submit(controller), nullptr);
}

TEST_F(GroupFormControllerTest, CreateSendsTheFilledFieldsAndNeverAReminder) {
  answer(kCreate, ok(groupJson(30, u"Alpha"_s)));
  auto controller = open(nullptr);
  controller->setName(u"  Alpha "_s);
  controller->setAddress(u" Main st 1 "_s);
  controller->setDescription(u"   "_s);
  controller->setSchedule(3, u"19:00"_s);
  controller->setReminderOffset(30);
  controller->setReminderSlot(4, u"09:00"_s);
  controller->setReminderEnabled(true);
  controller->setAttendanceEnabled(false);
  controller->setAutoCreateChat(false);
  const SmallGroupPtr saved = submit(controller);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->id, 30);
  EXPECT_EQ(bodyOf(kCreate), Json({{"name", "Alpha"},
                                   {"address", "Main st 1"},
                                   {"dayOfWeek", 3},
                                   {"meetingTime", "19:00"},
                                   {"attendanceEnabled", true},
                                   {"autoCreateChat", false}}));
  EXPECT_FALSE(controller->state().submitting);
}

TEST_F(GroupFormControllerTest, UpdateSendsChangedPlacesAndTheReminderSettings) {
  const struct {
    const char* name;
    std::function<void(GroupFormController&)> edit;
    Json body;
  } cases[] = {
      {"unchanged: the places are left out",
       [](GroupFormController&) {},
       {{"name", "Alpha"},
        {"description", "Bible study"},
        {"dayOfWeek", 3},
        {"meetingTime", "19:00"},
        {"attendanceEnabled", true},
        {"reminderOffsetMinutes", 90},
        {"reminderEnabled", true},
        {"reminderDayOfWeek", 4},
        {"reminderTime", "09:00"}}},
      {"cleared: the description, address and metro as empty text",
       [](GroupFormController& c) {
         c.setAddress(u""_s);
         c.setNearestMetro(u"  "_s);
         c.setDescription(u" "_s);
         c.setReminderOffset(15);
         c.setReminderEnabled(false);
       },
       {{"name", "Alpha"},
        {"description", ""},
        {"address", ""},
        {"nearestMetro", ""},
        {"dayOfWeek", 3},
        {"meetingTime", "19:00"},
        {"attendanceEnabled", true},
        {"reminderOffsetMinutes", 15},
        {"reminderEnabled", false},
        {"reminderDayOfWeek", 4},
        {"reminderTime", "09:00"}}},
      {"changed: the new address, trimmed",
       [](GroupFormController& c) { c.setAddress(u" Oak st 2 "_s); },
       {{"name", "Alpha"},
        {"description", "Bible study"},
        {"address", "Oak st 2"},
        {"dayOfWeek", 3},
        {"meetingTime", "19:00"},
        {"attendanceEnabled", true},
        {"reminderOffsetMinutes", 90},
        {"reminderEnabled", true},
        {"reminderDayOfWeek", 4},
        {"reminderTime", "09:00"}}},
  };
  for (const auto& c : cases) {
    answer(kUpdate, ok(groupJson(12, u"Alpha"_s)));
    auto controller = open(wednesdayGroup());
    c.edit(*controller);
    ASSERT_NE(submit(controller), nullptr) << c.name;
    EXPECT_EQ(lastBodyOf(kUpdate), c.body) << c.name << "\n" << lastBodyOf(kUpdate).dump();
    close();
  }
}

TEST_F(GroupFormControllerTest, ARefusalShowsTheServersMessageOrTheFallback) {
  const struct {
    foundation::FakeReply reply;
    QString shown;
  } cases[] = {
      {refused(403, "GROUP.FORBIDDEN", "Not yours"), u"Not yours"_s},
      {refused(500, "INTERNAL", std::nullopt), u"fallback"_s},
      {foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError), u"fallback"_s},
  };
  for (const auto& c : cases) {
    answer(kUpdate, c.reply);
    auto controller = open(wednesdayGroup());
    controller->setName(u"Renamed"_s);
    EXPECT_EQ(submit(controller), nullptr);
    EXPECT_FALSE(controller->state().submitting);
    EXPECT_EQ(controller->state().submitError, c.shown);
    EXPECT_EQ(controller->state().name, u"Renamed"_s) << "the draft stays for a retry";
    close();
  }
}

TEST_F(GroupFormControllerTest, ArchivesOnlyAnEditedGroup) {
  auto fresh = open(nullptr);
  EXPECT_FALSE(archive(fresh));
  EXPECT_TRUE(transport->requests().isEmpty());

  answer(kArchive, refused(403, "GROUP.FORBIDDEN", std::nullopt));
  auto controller = open(wednesdayGroup());
  EXPECT_FALSE(archive(controller));
  EXPECT_EQ(controller->state().submitError, u"fallback"_s);
  EXPECT_FALSE(controller->state().submitting);

  answer(kArchive, ok(nullptr));
  EXPECT_TRUE(archive(controller));
  EXPECT_FALSE(controller->state().submitError);
  EXPECT_EQ(requestsTo(kArchive).size(), 2);
}

}  // namespace
}  // namespace halvoren
