#include "app/features/tasks/presentation/duties/duty_preview_data.h"

#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/async/error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Writes that go nowhere: each call returns at once.
class IdleDutyWrites final : public DutyWrites {
 public:
  QCoro::Task<qint64> create(DutyDraft) override { co_return 0; }
  QCoro::Task<> update(qint64, QString, QString, bool, DutyRecurrence, QString,
                       std::optional<qint64>) override {
    co_return;
  }
  QCoro::Task<> replaceExecutors(qint64, QList<qint64>) override { co_return; }
  QCoro::Task<> setActive(qint64, bool) override { co_return; }
  QCoro::Task<qint64> runNow(qint64) override { co_return 0; }
  QCoro::Task<> remove(qint64) override { co_return; }
};

class DismissedDutyPickers final : public TaskPeoplePickers {
 public:
  QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget>, std::optional<qint64>,
                                                   QString) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget>, QList<qint64>, QString,
                                                     QSet<qint64>) override {
    co_return std::nullopt;
  }
};

QCoro::Task<QList<DutyTemplate>> previewDuties(DutyPreviewData data) {
  if (data.holdLoads) {
    const foundation::Stream<int> gate = data.holdLoads->stream();
    co_await gate.first();
  }
  if (data.loadFailure) std::rethrow_exception(data.loadFailure);
  co_return data.duties;
}

QCoro::Task<DutyTemplate> previewDuty(DutyPreviewData data, qint64 id) {
  const QList<DutyTemplate> all = co_await previewDuties(data);
  for (const DutyTemplate& d : all) {
    if (d.id == id) co_return d;
  }
  throw Error(u"No rotation "_s + QString::number(id));
}

DutyRecurrence weeklyOn(QList<qint64> days, QString at) {
  return DutyRecurrence{.preset = u"WEEKLY"_s, .atTime = std::move(at), .byWeekday = std::move(days)};
}

}  // namespace

DutyPreviewData DutyPreviewData::sample(const foundation::DateTime& now) {
  DutyPreviewData data;
  data.now = now;
  data.people = {PickerPerson{11, u"Anna Petrova"_s, u"Welcome team"_s, std::nullopt},
                 PickerPerson{12, u"Boris Ivanov"_s, std::nullopt, std::nullopt},
                 PickerPerson{13, u"Clara Smith"_s, u"Deacon"_s, std::nullopt},
                 PickerPerson{14, u"David Lee"_s, std::nullopt, std::nullopt},
                 PickerPerson{15, u"Elena Sokolova"_s, u"Youth leader"_s, std::nullopt}};
  const QDate today = now.toLocal().date();
  const QDate sunday = today.addDays(7 - today.dayOfWeek());
  const auto at = [](const QDate& day, int hour, int minute) {
    return foundation::DateTime::local(day.year(), day.month(), day.day(), hour, minute);
  };

  DutyTemplate greeting;
  greeting.id = 21;
  greeting.title = u"Greeting guests at the door"_s;
  greeting.priority = u"NORMAL"_s;
  greeting.scopeType = u"NONE"_s;
  greeting.recurrence = weeklyOn({7}, u"09:30"_s);
  greeting.rotationMode = u"ROUND_ROBIN"_s;
  greeting.executors = {{11, 0}, {12, 1}, {13, 2}};
  greeting.lastRotationIdx = 0;
  greeting.nextRunAt = at(sunday, 9, 30).toUtc();
  greeting.lastRunAt = at(sunday.addDays(-7), 9, 30).toUtc();
  greeting.active = true;

  DutyTemplate coffee;
  coffee.id = 22;
  coffee.title = u"Coffee after the service"_s;
  coffee.priority = u"LOW"_s;
  coffee.scopeType = u"MINISTRY"_s;
  coffee.scopeId = 3;
  coffee.recurrence = weeklyOn({3, 7}, u"12:00"_s);
  coffee.rotationMode = u"FIXED"_s;
  coffee.fixedAssigneeId = 14;
  coffee.needsAcceptance = true;
  coffee.nextRunAt = at(sunday, 12, 0).toUtc();
  coffee.active = true;

  DutyTemplate cleaning;
  cleaning.id = 23;
  cleaning.title = u"Cleaning the hall"_s;
  cleaning.priority = u"HIGH"_s;
  cleaning.scopeType = u"NONE"_s;
  cleaning.recurrence = DutyRecurrence{.preset = u"MONTHLY_DAY"_s, .atTime = u"18:00"_s, .byMonthDay = 1};
  cleaning.rotationMode = u"ROUND_ROBIN"_s;
  cleaning.executors = {{15, 0}, {12, 1}};
  cleaning.lastRotationIdx = 1;
  cleaning.active = false;

  DutyTemplate prayer;
  prayer.id = 24;
  prayer.title = u"Prayer chain call"_s;
  prayer.priority = u"NORMAL"_s;
  prayer.scopeType = u"NONE"_s;
  prayer.recurrence = DutyRecurrence{.preset = u"EVERY_N_DAYS"_s, .atTime = u"7:5"_s, .interval = 2};
  prayer.rotationMode = u"ROUND_ROBIN"_s;
  prayer.nextRunAt = at(today.addDays(1), 7, 5).toUtc();
  prayer.active = true;

  data.duties = {greeting, coffee, cleaning, prayer};
  return data;
}

std::vector<foundation::Override> DutyPreviewData::overrides(
    std::shared_ptr<DutyWrites> writes, std::shared_ptr<TaskPeoplePickers> pickers) const {
  const DutyPreviewData d = *this;
  std::vector<foundation::Override> list;
  list.push_back(dutyTemplatesProvider.overrideWith([d](foundation::Ref) {
    ++*d.listLoads;
    return previewDuties(d);
  }));
  list.push_back(
      dutyTemplateProvider.overrideWith([d](foundation::Ref, qint64 id) { return previewDuty(d, id); }));
  list.push_back(taskAssigneeCandidatesProvider.overrideWith(
      [d](foundation::Ref&) { return previewStreamOf(d.people); }));
  list.push_back(taskClockProvider.overrideWith([d](foundation::Ref&) { return previewStreamOf(d.now); }));
  list.push_back(dutyWritesProvider.overrideWithValue(writes ? writes : std::make_shared<IdleDutyWrites>()));
  list.push_back(taskPeoplePickersProvider.overrideWithValue(
      pickers ? pickers : std::make_shared<DismissedDutyPickers>()));
  return list;
}

}  // namespace halvoren
