// TeamFormController<State, Seed>: the draft flow a group's and a ministry's form share. It holds the draft
// (State), clears the messages an edit answers, checks the name and the feature's own rule, sends the draft
// through the steps the feature gives and archives the team being edited. A feature's controller derives from
// it, adds its own fields' setters through edit() and fills TeamFormSave / TeamFormArchive from its
// repository, exception and list.
//
//   class MinistryFormController : public TeamFormController<MinistryFormState, Ministry> {
//     void setParent(std::optional<qint64> id) { edit([&](MinistryFormState& s) { s.parentId = id; }); }
//   };
//   std::shared_ptr<const Ministry> saved = co_await save({.fallback = …, .send = …, .refusal = …});
//
// State has the fields name, description, autoCreateChat, attendanceEnabled, submitting, nameError and
// submitError, and `static State initial(const Seed*)`. One instance per team object being edited (none for
// a new team), owned by the feature's provider family. Callers keep their actions disabled while
// `submitting` is true; the controller does not refuse a second request. UI thread only; a request that ends
// after disposal changes nothing of the state.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

template <typename State, typename Seed>
struct TeamFormSave {
  // The message of a failure that says nothing the user can read.
  QString fallback;
  QString nameRequired;
  // A rule of the feature's own that the draft meets before it is sent: its message when it does not.
  std::function<std::optional<QString>(const State&)> check;
  // Sends the draft: creates the team, or updates the seed.
  std::function<QCoro::Task<Seed>(State draft)> send;
  // The text of a refusal the feature reads (its own exception); none for a reply without a readable team,
  // after which the team may exist, so the list is read again.
  std::function<std::optional<QString>(std::exception_ptr)> refusal;
  // Reads the teams' list again.
  std::function<void()> relist;
};

struct TeamFormArchive {
  QString fallback;
  std::function<QCoro::Task<>()> send;
  std::function<std::optional<QString>(std::exception_ptr)> refusal;
  std::function<void()> relist;
  // Whether an archive without a readable answer reads the list again (the team may be archived by now).
  bool relistAfterUnreadable = false;
};

template <typename State, typename Seed>
class TeamFormController : public foundation::StateNotifier<State> {
 public:
  // The team being edited; none for a new one.
  const std::shared_ptr<const Seed>& seed() const { return seed_; }

  // Each clears the shown submit error except setAutoCreateChat; setName also clears the name error.
  void setName(const QString& name) {
    edit([&](State& next) {
      next.name = name;
      next.nameError.reset();
    });
  }
  void setDescription(const QString& description) {
    edit([&](State& next) { next.description = description; });
  }
  void setAttendanceEnabled(bool enabled) {
    edit([&](State& next) { next.attendanceEnabled = enabled; });
  }
  // The one edit that leaves a shown submit error in place.
  void setAutoCreateChat(bool enabled) {
    State next = this->state();
    next.autoCreateChat = enabled;
    this->setState(std::move(next));
  }

 protected:
  TeamFormController(foundation::Ref& ref, std::shared_ptr<const Seed> seed)
      : foundation::StateNotifier<State>(State::initial(seed.get())),
        container_(&ref.container()),
        seed_(std::move(seed)) {}

  foundation::ProviderContainer& container() const { return *container_; }

  // Changes a copy of the draft and clears a shown submit error.
  template <typename Change>
  void edit(Change change) {
    State next = this->state();
    change(next);
    next.submitError.reset();
    this->setState(std::move(next));
  }

  // Validates and saves; the saved team, or null with the reason in the state's messages.
  QCoro::Task<std::shared_ptr<const Seed>> save(TeamFormSave<State, Seed> steps) {
    if (this->state().name.trimmed().isEmpty()) {
      State next = this->state();
      next.nameError = steps.nameRequired;
      this->setState(std::move(next));
      co_return std::shared_ptr<const Seed>();
    }
    if (steps.check) {
      if (std::optional<QString> broken = steps.check(this->state())) {
        State next = this->state();
        next.submitError = std::move(broken);
        this->setState(std::move(next));
        co_return std::shared_ptr<const Seed>();
      }
    }
    begin();
    auto alive = this->lifetimeToken();
    std::exception_ptr failure;
    std::shared_ptr<const Seed> saved;
    try {
      saved = std::make_shared<const Seed>(co_await steps.send(this->state()));
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
    const std::optional<QString> refusal = failure ? steps.refusal(failure) : std::nullopt;
    if (!alive) co_return std::shared_ptr<const Seed>();
    if (failure) {
      if (!refusal) steps.relist();
      end(refusal && !refusal->isEmpty() ? *refusal : steps.fallback);
      co_return std::shared_ptr<const Seed>();
    }
    steps.relist();
    settle();
    co_return saved;
  }

  // Archives the team being edited; false without one or when refused.
  QCoro::Task<bool> archiveWith(TeamFormArchive steps) {
    if (!seed_) co_return false;
    begin();
    auto alive = this->lifetimeToken();
    std::exception_ptr failure;
    try {
      co_await steps.send();
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
    const std::optional<QString> refusal = failure ? steps.refusal(failure) : std::nullopt;
    if (failure && !refusal && steps.relistAfterUnreadable) steps.relist();
    if (!alive) co_return false;
    if (failure) {
      end(refusal && !refusal->isEmpty() ? *refusal : steps.fallback);
      co_return false;
    }
    steps.relist();
    settle();
    co_return true;
  }

 private:
  void begin() {
    State next = this->state();
    next.submitting = true;
    next.submitError.reset();
    this->setState(std::move(next));
  }
  void end(QString submitError) {
    State next = this->state();
    next.submitting = false;
    next.submitError = std::move(submitError);
    this->setState(std::move(next));
  }
  void settle() {
    State next = this->state();
    next.submitting = false;
    this->setState(std::move(next));
  }

  foundation::ProviderContainer* container_;
  const std::shared_ptr<const Seed> seed_;
};

}  // namespace halvoren
