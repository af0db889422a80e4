#include "app/features/tasks/projects/project_people_pickers.h"

#include "app/features/tasks/presentation/task_people_pickers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<PickerPerson>> pickProjectLead(foundation::ProviderContainer* container,
                                                         QPointer<QWidget> context,
                                                         std::optional<qint64> current, QString title) {
  co_return co_await showTaskAssigneePicker(context, container, current, title);
}

QCoro::Task<std::optional<QList<qint64>>> pickProjectMembers(foundation::ProviderContainer* container,
                                                             QPointer<QWidget> context,
                                                             QList<qint64> selected,
                                                             std::optional<qint64> exclude, QString title) {
  QSet<qint64> excluded;
  if (exclude) excluded.insert(*exclude);
  co_return co_await showTaskPeoplePicker(context, container, selected, title, excluded);
}

}  // namespace

ProjectPeoplePickers sheetProjectPeoplePickers(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  return {
      [c](QPointer<QWidget> context, std::optional<qint64> current, QString title) {
        return pickProjectLead(c, std::move(context), current, std::move(title));
      },
      [c](QPointer<QWidget> context, QList<qint64> selected, std::optional<qint64> exclude, QString title) {
        return pickProjectMembers(c, std::move(context), std::move(selected), exclude, std::move(title));
      }};
}

QList<qint64> mergedMemberOrder(const QList<qint64>& before, const QList<qint64>& picked) {
  QList<qint64> out;
  for (qint64 id : before) {
    if (picked.contains(id)) out << id;
  }
  for (qint64 id : picked) {
    if (!out.contains(id)) out << id;
  }
  return out;
}

const foundation::Provider<ProjectPeoplePickers> projectPeoplePickersProvider =
    foundation::Provider<ProjectPeoplePickers>::autoDispose(
        QStringLiteral("projectPeoplePickersProvider"),
        [](foundation::Ref& ref) { return sheetProjectPeoplePickers(ref.container()); });

}  // namespace halvoren
