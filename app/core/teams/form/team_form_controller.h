// TeamFormController<State, Seed>: the draft flow a group's and a ministry's form share. It holds the draft
// (State), clears the messages an edit answers, checks the name and the feature's own rule, sends the draft
// through the step the feature gives and archives the team being edited. A feature's controller derives from
// it, adds its own fields' setters through edit(), fills TeamFormSave from its repository and says how its
// list is read again. A refusal is the feature's exception, a TeamsException: its words are the server's
// (teamsFailureText) unless the feature words the reason itself.
//
//   class MinistryFormController : public TeamFormController<MinistryFormState, Ministry> {
//     void setParent(std::optional<qint64> id) { edit([&](MinistryFormState& s) { s.parentId = id; }); }
//   };
//   std::shared_ptr<const Ministry> saved = co_await save({.fallback = …, .nameRequired = …, .send = …});
//
// State has the fields name, description, autoCreateChat, attendanceEnabled, submitting, nameError and
// submitError, and `static State initial(const Seed*)`; Seed has an `id`. One instance per team object being
// edited (none for a new team), owned by the feature's provider family. Callers keep their actions disabled
// while `submitting` is true; the controller does not refuse a second request. UI thread only; a request
// that ends after disposal changes nothing of the state.
#pragma once

#include "app/core/teams/form/teams_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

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
  // The words of a refusal whose reason the feature names itself; none to show what the server said.
  std::function<std::optional<QString>(const TeamsException&)> reasonText;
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
  // `relist` reads the teams' list again, after a change the server may have taken; it may run after the
  // controller is gone, so it holds nothing of it.
  TeamFormController(foundation::Ref& ref, std::shared_ptr<const Seed> seed, std::function<void()> relist)
      : foundation::StateNotifier<State>(State::initial(seed.get())),
        container_(&ref.container()),
        seed_(std::move(seed)),
        relist_(std::move(relist)) {}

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
    const std::function<void()> relist = relist_;
    std::optional<QString> refusal;
    bool unreadable = false;
    std::shared_ptr<const Seed> saved;
    try {
      saved = std::make_shared<const Seed>(co_await steps.send(this->state()));
    } catch (const TeamsException& e) {
      if (steps.reasonText) refusal = steps.reasonText(e);
      if (!refusal) refusal = teamsFailureText(e, steps.fallback);
    } catch (const std::exception&) {
      // A reply without a readable team: the team may exist now, so the list is read again as well.
      unreadable = true;
    }
    if (!alive) co_return std::shared_ptr<const Seed>();
    if (refusal || unreadable) {
      if (unreadable) relist();
      end(refusal.value_or(steps.fallback));
      co_return std::shared_ptr<const Seed>();
    }
    relist();
    settle();
    co_return saved;
  }

  // Archives the team being edited through `send`; false without one or when refused. An answer that cannot
  // be read shows `fallback` and, with `relistAfterUnreadable`, reads the list again (the team may be
  // archived by now).
  QCoro::Task<bool> archiveWith(QString fallback, std::function<QCoro::Task<>(qint64)> send,
                                bool relistAfterUnreadable) {
    if (!seed_) co_return false;
    begin();
    auto alive = this->lifetimeToken();
    const std::function<void()> relist = relist_;
    const qint64 id = seed_->id;
    std::optional<QString> refusal;
    try {
      co_await send(id);
    } catch (const TeamsException& e) {
      refusal = teamsFailureText(e, fallback);
    } catch (const std::exception&) {
      refusal = fallback;
      if (relistAfterUnreadable) relist();
    }
    if (!alive) co_return false;
    if (refusal) {
      end(*refusal);
      co_return false;
    }
    relist();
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
  const std::function<void()> relist_;
};

}  // namespace halvoren
