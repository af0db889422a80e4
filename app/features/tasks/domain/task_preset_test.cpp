#include "app/features/tasks/domain/task_preset.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(TaskPresetTest, OffsetsOfWholeDaysLandAtSixInTheEveningOthersCountFromNow) {
  foundation::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 3, 27, 10);  // Friday; clocks go forward on Sunday
  struct Case {
    std::optional<qint64> offset;
    std::optional<DateTime> due;
  };
  const Case cases[] = {{1440, DateTime::local(2026, 3, 28, 18)},
                        {4320, DateTime::local(2026, 3, 30, 18)},
                        {90, now + 90min},
                        {2000, now + 2000min},
                        {0, now},
                        {-60, now - 60min},
                        {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(TaskPreset::dueDateFromOffset(now, c.offset), c.due) << c.offset.value_or(-1);
  }

  const struct {
    std::optional<DateTime> due;
    std::optional<qint64> offset;
  } back[] = {{DateTime::local(2026, 3, 27, 20), 1440},
              {DateTime::local(2026, 3, 20, 9), 1440},
              {DateTime::local(2026, 3, 30, 0, 1), 4320},
              {DateTime::local(2026, 3, 30, 23, 59), 4320},
              {std::nullopt, std::nullopt}};
  for (const auto& b : back) EXPECT_EQ(TaskPreset::offsetFromDueDate(now, b.due), b.offset);

  EXPECT_EQ(TaskPreset::approxDays(2160), 2);
  EXPECT_EQ(TaskPreset::approxDays(700), 1);
  EXPECT_EQ(TaskPreset::approxDays(0), 1);
  EXPECT_EQ(TaskPreset::approxDays(3600), 3);
}

TEST(TaskPresetTest, TheCacheFormRoundTripsAndAnythingElseDecodesToNone) {
  const TaskPreset full{.id = 4,
                        .title = u"Chairs"_s,
                        .description = u"Hall"_s,
                        .priority = u"HIGH"_s,
                        .dueOffsetMinutes = 1440,
                        .fixedAssigneeId = 9,
                        .projectId = 3,
                        .needsAcceptance = true,
                        .checklist = {u"a"_s, u"b"_s},
                        .tagIds = {5, 6}};
  const TaskPreset bare{.id = 5, .title = u"Bare"_s};
  const QString text = TaskPreset::encodeList({full, bare});
  EXPECT_EQ(TaskPreset::decodeList(text), (QList<TaskPreset>{full, bare}));
  EXPECT_EQ(text.mid(text.indexOf(u"{\"id\":5"_s)),
            uR"({"id":5,"title":"Bare","priority":"NORMAL","needsAcceptance":false}])"_s);

  const struct {
    const char* text;
    std::optional<QList<TaskPreset>> decoded;
  } cases[] = {
      {"[]", QList<TaskPreset>{}},
      {"{}", std::nullopt},
      {"not json", std::nullopt},
      {R"([{"id":1}])", std::nullopt},
      {R"([{"id":"1","title":"x"}])", std::nullopt},
      {R"([{"id":1.9,"title":"x","priority":null,"tagIds":[2.5]}])",
       QList<TaskPreset>{TaskPreset{.id = 1, .title = u"x"_s, .tagIds = {2}}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TaskPreset::decodeList(QString::fromUtf8(c.text)), c.decoded) << c.text;
}

}  // namespace
}  // namespace halvoren
