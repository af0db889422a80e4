// The fixture of the group page and members screens' tests: every provider the screens watch answers from a
// script the test sets (a value, a failure or a wait), the member actions go through the real groups
// repository to a scripted server, and the app router records where a tap went and with which extra.
//
// Tests only. UI thread.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/ui/testing/realtime_screen_fixture_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_candidates_provider.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_responsible.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/tasks/application/scope_tasks_section_builder.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"

#include "foundation/async/completer.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/reactive/stream.h"
#include "foundation/testing/run_async.h"

#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QHash>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

// What one provider answers: a value, a failure (GroupsException unknown with `message`), or nothing yet.
template <typename T>
struct Scripted {
  enum class Mode { value, failure, wait };
  Mode mode = Mode::wait;
  T value{};
  QString message;
  int reads = 0;
  std::vector<foundation::Completer<void>> waiting;

  void set(T v) {
    mode = Mode::value;
    value = std::move(v);
  }
  void fail(QString text = {}) {
    mode = Mode::failure;
    message = std::move(text);
  }
};

template <typename T>
QCoro::Task<T> scriptedAnswer(std::shared_ptr<Scripted<T>> script) {
  ++script->reads;
  if (script->mode == Scripted<T>::Mode::wait) {
    foundation::Completer<void> gate;
    script->waiting.push_back(gate);
    co_await gate.future();
  }
  if (script->mode != Scripted<T>::Mode::value) {
    throw GroupsException(GroupsErrorReason::unknown,
                          script->message.isEmpty() ? std::nullopt : std::optional<QString>(script->message));
  }
  // A copy: the script answers every read alike.
  T answer = script->value;
  co_return answer;
}

template <typename T>
void releaseScripted(Scripted<T>& script) {
  for (auto& gate : script.waiting) gate.tryComplete();
  script.waiting.clear();
}

inline GroupMember groupTestMember(qint64 id, const QString& first, bool leader = false, bool guest = false) {
  GroupMember m;
  m.userId = id;
  m.firstName = first;
  m.lastName = QStringLiteral("Test");
  m.isLeader = leader;
  m.isExternalGuest = guest;
  return m;
}

inline SmallGroupPtr groupTestGroup(GroupViewerRole role, QList<qint64> leaders = {3}) {
  SmallGroup g;
  g.id = 7;
  g.name = QStringLiteral("Alpha group");
  g.viewerRole = role;
  g.attendanceEnabled = true;
  g.memberCount = 12;
  g.reminderOffsetMinutes = 90;
  g.leaderUserIds = std::move(leaders);
  g.description = QStringLiteral("We read the Gospel of John together.");
  g.address = QStringLiteral("Tverskaya 1");
  g.latitude = 55.7558;
  g.longitude = 37.0;
  g.dayOfWeek = 3;
  g.meetingTime = QStringLiteral("19:00");
  return std::make_shared<const SmallGroup>(g);
}

class GroupDetailFixture : public RealtimeScreenFixture {
 protected:
  ~GroupDetailFixture() override {
    releaseAll();
    foundation::testing::settleUi();
    stop();
  }

  void releaseAll() {
    releaseScripted(*roster_);
    releaseScripted(*responsibles_);
    releaseScripted(*byId_);
    releaseScripted(*card_);
    for (auto& c : candidates_) releaseScripted(*c);
  }

  void start() {
    std::vector<foundation::Override> o;
    const auto roster = roster_;
    const auto responsibles = responsibles_;
    const auto byId = byId_;
    const auto card = card_;
    o.push_back(groupRosterProvider.overrideWith(
        [roster](foundation::Ref, qint64) { return scriptedAnswer(roster); }));
    o.push_back(groupResponsiblesProvider.overrideWith(
        [responsibles](foundation::Ref, qint64) { return scriptedAnswer(responsibles); }));
    o.push_back(
        groupByIdProvider.overrideWith([byId](foundation::Ref, qint64) { return scriptedAnswer(byId); }));
    o.push_back(groupDirectoryCardProvider.overrideWith(
        [card](foundation::Ref, qint64) { return scriptedAnswer(card); }));
    auto* self = this;
    o.push_back(groupMemberCandidatesProvider.overrideWith([self](foundation::Ref, GroupCandidatesQuery q) {
      self->candidateQueries_.append(q.query);
      return scriptedAnswer(self->candidatesFor(q.query));
    }));
    o.push_back(currentUserIdProvider.overrideWithValue(me_));
    o.push_back(myWorkspacePermissionsProvider.overrideWithValue(permissions_));
    o.push_back(scopeTasksProvider.overrideWith(
        [self](foundation::Ref&, const TaskScopeKey&) { return self->tasksFeed_.stream(); }));
    o.push_back(
        taskClockProvider.overrideWith([self](foundation::Ref&) { return self->clockFeed_.stream(); }));
    o.push_back(canCreateScopeTaskProvider.overrideWithValue(false));
    if (tasksBuilder_) o.push_back(scopeTasksSectionBuilderProvider.overrideWithValue(tasksBuilder_));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(personOpenerProvider.overrideWithValue(
        PersonOpener([self](QWidget*, const PersonRef& person) { self->openedPeople_.append(person); })));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(QStringLiteral("https://halvoren.test")))));
    auto repository =
        std::make_shared<GroupsRepository>(std::make_shared<api::GroupCoreApi>(server_.client()), nullptr,
                                           nullptr, sharedClock(), SessionSource{});
    o.push_back(groupsRepositoryProvider.overrideWithValue(repository));
    o.push_back(routerOverride({"/home", "/groups/:groupId/edit", "/groups/:groupId/members",
                                "/groups/:groupId/members/add", "/groups/:groupId/leaders",
                                "/groups/directory/:groupId/contact", "/tasks/scope/group/:scopeId"}));
    ScreenFixture::start(std::move(o));
  }

  std::shared_ptr<Scripted<QList<GroupMemberCandidate>>> candidatesFor(const QString& query) {
    auto& script = candidates_[query];
    if (!script) script = std::make_shared<Scripted<QList<GroupMemberCandidate>>>();
    return script;
  }

  // Closes the open dialog without a button, as the barrier or Escape do.
  void dismissDialog() { dismissModal(); }
  SmallGroupPtr topGroupExtra() const {
    const auto* group = std::any_cast<SmallGroupPtr>(&router_->pages().last().state.extra);
    return group ? *group : nullptr;
  }

  std::shared_ptr<Scripted<QList<GroupMember>>> roster_ = std::make_shared<Scripted<QList<GroupMember>>>();
  std::shared_ptr<Scripted<QList<GroupResponsible>>> responsibles_ =
      std::make_shared<Scripted<QList<GroupResponsible>>>();
  std::shared_ptr<Scripted<SmallGroup>> byId_ = std::make_shared<Scripted<SmallGroup>>();
  std::shared_ptr<Scripted<api::GroupPublicCard>> card_ = std::make_shared<Scripted<api::GroupPublicCard>>();
  QHash<QString, std::shared_ptr<Scripted<QList<GroupMemberCandidate>>>> candidates_;
  QStringList candidateQueries_;
  std::optional<qint64> me_ = 42;
  QSet<QString> permissions_;
  foundation::StreamController<QList<Task>> tasksFeed_ = foundation::StreamController<QList<Task>>();
  foundation::StreamController<foundation::DateTime> clockFeed_ =
      foundation::StreamController<foundation::DateTime>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  QList<PersonRef> openedPeople_;
  // The page's tasks section; none unless a test sets it.
  ScopeTasksSectionBuilder tasksBuilder_;
};

}  // namespace halvoren::testing
