#include "app/features/tasks/application/task_people_providers.h"

#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/features/membership/application/members_repository_providers.h"
#include "app/features/tasks/application/task_people_memo.h"
#include "app/features/tasks/application/tasks_read_context.h"
#include "app/features/tasks/application/tasks_session.h"

#include "foundation/async/spawn.h"

#include "foundation/json/json.h"

namespace halvoren {
namespace {

using foundation::Json;

std::optional<QString> textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

template <typename Row>
QHash<qint64, QString> namesOf(const QList<Row>& rows) {
  QHash<qint64, QString> names;
  for (const Row& row : rows) names.insert(row.id, row.name);  // a later row of one id wins
  return names;
}

}  // namespace

PickerPerson taskPickerPerson(const WorkspaceMemberEntity& member) {
  Json payload = Json::parse(member.payload.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!payload.is_object()) payload = Json::object();
  QString name = member.firstName;
  if (const QString lastName = member.lastName.value_or(QString()); !lastName.isEmpty()) {
    name += u' ';
    name += lastName;
  }
  return PickerPerson{.id = member.userId,
                      .name = name,
                      .subtitle = textOf(payload, "displayTitle"),
                      .avatarUrl = textOf(payload, "avatarUrl")};
}

foundation::Stream<QHash<qint64, PickerPerson>> watchTaskMemberDirectory(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QHash<qint64, PickerPerson>{});
  std::shared_ptr<TaskPeopleMemo> memo = ref.watch(taskPeopleMemoProvider);
  return ref.watch(workspaceMembersDaoProvider)
      ->watchWorkspace(*ws)
      .map([memo](const QList<WorkspaceMemberEntity>& members) {
        QHash<qint64, PickerPerson> directory;
        directory.reserve(members.size());
        for (PickerPerson& person : memo->people(members)) {
          const qint64 id = person.id;
          directory.insert(id, std::move(person));
        }
        return directory;
      });
}

foundation::Stream<QList<PickerPerson>> watchTaskAssigneeCandidates(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QList<PickerPerson>{});
  // A picker brings the mirror up to date; the cached members show meanwhile, and a failed sync leaves them.
  foundation::spawn(ref.read(membersLocalRepositoryProvider)->syncAll(*ws), QStringLiteral("[Tasks]"));
  std::shared_ptr<TaskPeopleMemo> memo = ref.watch(taskPeopleMemoProvider);
  return ref.watch(workspaceMembersDaoProvider)
      ->watchWorkspace(*ws)
      .map([memo](const QList<WorkspaceMemberEntity>& members) { return memo->people(members); });
}

foundation::Stream<QHash<qint64, QString>> watchTaskGroupNames(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QHash<qint64, QString>{});
  return ref.watch(smallGroupsDaoProvider)->watchWorkspace(*ws).map(namesOf<SmallGroupEntity>);
}

foundation::Stream<QHash<qint64, QString>> watchTaskMinistryNames(foundation::Ref& ref) {
  const auto ws = watchTaskWorkspace(ref);
  if (!ws) return taskSessionlessValue(QHash<qint64, QString>{});
  return ref.watch(ministriesDaoProvider)->watchWorkspace(*ws).map(namesOf<MinistryEntity>);
}

const foundation::Provider<std::shared_ptr<TaskPeopleMemo>> taskPeopleMemoProvider =
    foundation::Provider<std::shared_ptr<TaskPeopleMemo>>::autoDispose(
        QStringLiteral("taskPeopleMemoProvider"),
        [](foundation::Ref&) { return std::make_shared<TaskPeopleMemo>(); });

const foundation::StreamProvider<QHash<qint64, PickerPerson>> taskMemberDirectoryProvider =
    foundation::StreamProvider<QHash<qint64, PickerPerson>>::autoDispose(
        QStringLiteral("taskMemberDirectoryProvider"), watchTaskMemberDirectory);

const foundation::StreamProvider<QList<PickerPerson>> taskAssigneeCandidatesProvider =
    foundation::StreamProvider<QList<PickerPerson>>::autoDispose(
        QStringLiteral("taskAssigneeCandidatesProvider"), watchTaskAssigneeCandidates);

const foundation::StreamProvider<QHash<qint64, QString>> taskGroupNamesProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(QStringLiteral("taskGroupNamesProvider"),
                                                                    watchTaskGroupNames);

const foundation::StreamProvider<QHash<qint64, QString>> taskMinistryNamesProvider =
    foundation::StreamProvider<QHash<qint64, QString>>::autoDispose(
        QStringLiteral("taskMinistryNamesProvider"), watchTaskMinistryNames);

}  // namespace halvoren
