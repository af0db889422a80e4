// The shared draft flow of the team forms, through a small form whose sending the test settles by hand: what
// each outcome leaves in the draft and whether the list is read again, and that a form disposed while its
// request runs is left alone.
#include "app/core/teams/form/team_form_controller.h"

#include "foundation/async/completer.h"
#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct Crew {
  qint64 id = 0;
  QString name;
};

struct CrewFormState {
  QString name;
  QString description;
  bool autoCreateChat = true;
  bool attendanceEnabled = true;
  bool submitting = false;
  std::optional<QString> nameError;
  std::optional<QString> submitError;

  static CrewFormState initial(const Crew* crew) {
    CrewFormState state;
    if (crew) state.name = crew->name;
    return state;
  }
  bool operator==(const CrewFormState&) const = default;
};

// The feature's refusal; `sunk` is a reason the feature words itself.
class Refusal : public TeamsException {
 public:
  explicit Refusal(QString message, bool sunk = false)
      : TeamsException(u"Refusal", u"CrewReason"_s, std::move(message), std::nullopt), sunk(sunk) {}
  bool sunk;
};

// The request the form sends; the test settles it.
struct Wire {
  foundation::Completer<Crew> reply;
  foundation::Completer<> archived;
  int sent = 0;
  // How often the form read the list again.
  int relisted = 0;
};

QCoro::Task<Crew> awaitCrew(foundation::SharedFuture<Crew> reply) { co_return co_await reply; }
QCoro::Task<> awaitArchive(foundation::SharedFuture<> done) { co_await done; }

struct CrewKey {
  std::shared_ptr<const Crew> crew;
  std::shared_ptr<Wire> wire;
  bool operator==(const CrewKey& other) const { return crew.get() == other.crew.get(); }
};
size_t qHash(const CrewKey& key, size_t seed = 0) {
  return ::qHash(reinterpret_cast<quintptr>(key.crew.get()), seed);
}

class CrewFormController : public TeamFormController<CrewFormState, Crew> {
 public:
  CrewFormController(foundation::Ref& ref, const CrewKey& key)
      : TeamFormController(ref, key.crew, [wire = key.wire] { ++wire->relisted; }) {}

  QCoro::Task<std::shared_ptr<const Crew>> submit(std::shared_ptr<Wire> wire) {
    TeamFormSave<CrewFormState, Crew> steps{
        .fallback = u"Try again"_s,
        .nameRequired = u"Name it"_s,
        .check = [](const CrewFormState& s) -> std::optional<QString> {
          if (s.description == u"bad") return u"Bad description"_s;
          return std::nullopt;
        },
        .send =
            [wire](CrewFormState) {
              ++wire->sent;
              return awaitCrew(wire->reply.future());
            },
        .reasonText = [](const TeamsException& e) -> std::optional<QString> {
          const auto* refusal = dynamic_cast<const Refusal*>(&e);
          if (refusal && refusal->sunk) return u"The ship sank"_s;
          return std::nullopt;
        },
    };
    co_return co_await save(std::move(steps));
  }

  QCoro::Task<bool> archive(std::shared_ptr<Wire> wire, bool relistAfterUnreadable) {
    // Named: GCC 12 destroys a temporary of the awaited call twice.
    std::function<QCoro::Task<>(qint64)> send = [wire](qint64 id) {
      ++wire->sent;
      EXPECT_EQ(id, 7);
      return awaitArchive(wire->archived.future());
    };
    co_return co_await archiveWith(u"Try again"_s, std::move(send), relistAfterUnreadable);
  }
};

const auto crewFormProvider =
    foundation::NotifierFamily<CrewFormController, CrewKey>::autoDispose(u"crewForm"_s);

// One form over its own container, watched as a screen would.
struct CrewForm {
  explicit CrewForm(std::shared_ptr<const Crew> seed = nullptr)
      : watching(container.listen(crewFormProvider(CrewKey{seed, wire}), [](const auto&, const auto&) {})),
        controller(container.read(crewFormProvider(CrewKey{seed, wire}).notifier())) {}

  // Runs what has been set in motion until `future` is ready.
  template <typename T>
  T finish(const foundation::SharedFuture<T>& future) {
    EXPECT_TRUE(foundation::testing::driveUntil(clock, [&] { return future.isReady(); }));
    return future.result();
  }

  foundation::FakeClock clock;
  foundation::ProviderContainer container;
  std::shared_ptr<Wire> wire = std::make_shared<Wire>();
  foundation::Subscription watching;
  std::shared_ptr<CrewFormController> controller;
};

enum class Answer { saved, refused, refusedWithoutWords, sunk, unreadable };

void settle(Wire& wire, Answer answer, bool archive) {
  std::exception_ptr failure;
  if (answer == Answer::refused) failure = std::make_exception_ptr(Refusal(u"Full"_s));
  if (answer == Answer::refusedWithoutWords) failure = std::make_exception_ptr(Refusal(QString()));
  if (answer == Answer::sunk) failure = std::make_exception_ptr(Refusal(u"Full"_s, true));
  if (answer == Answer::unreadable) failure = std::make_exception_ptr(Error(u"no body"_s));
  if (archive) {
    failure ? wire.archived.completeError(failure) : wire.archived.complete();
  } else {
    failure ? wire.reply.completeError(failure) : wire.reply.complete(Crew{7, u"Alpha"_s});
  }
}

TEST(TeamFormControllerTest, NameAndOwnRuleStopTheSendWithTheirMessages) {
  CrewForm form;
  form.controller->setName(u"  "_s);
  form.finish(foundation::SharedFuture<std::shared_ptr<const Crew>>(form.controller->submit(form.wire)));
  EXPECT_EQ(form.controller->state().nameError, u"Name it"_s);
  EXPECT_EQ(form.controller->state().submitError, std::nullopt);

  form.controller->setName(u"Alpha"_s);
  EXPECT_EQ(form.controller->state().nameError, std::nullopt);
  form.controller->setDescription(u"bad"_s);
  form.finish(foundation::SharedFuture<std::shared_ptr<const Crew>>(form.controller->submit(form.wire)));
  EXPECT_EQ(form.controller->state().submitError, u"Bad description"_s);
  EXPECT_FALSE(form.controller->state().submitting);
  EXPECT_EQ(form.wire->sent, 0);

  // The chat switch leaves the message shown; every other edit clears it.
  form.controller->setAutoCreateChat(false);
  EXPECT_EQ(form.controller->state().submitError, u"Bad description"_s);
  form.controller->setAttendanceEnabled(false);
  EXPECT_EQ(form.controller->state().submitError, std::nullopt);
}

TEST(TeamFormControllerTest, EachAnswerLeavesItsMessageAndRelist) {
  struct Case {
    Answer answer;
    std::optional<QString> submitError;
    int relisted;
    bool saved;
  };
  const Case cases[] = {
      {Answer::saved, std::nullopt, 1, true},
      {Answer::refused, u"Full"_s, 0, false},
      {Answer::refusedWithoutWords, u"Try again"_s, 0, false},
      {Answer::sunk, u"The ship sank"_s, 0, false},
      // The team may exist now: the list is read again.
      {Answer::unreadable, u"Try again"_s, 1, false},
  };
  for (const Case& c : cases) {
    CrewForm form;
    form.controller->setName(u"Alpha"_s);
    foundation::SharedFuture<std::shared_ptr<const Crew>> saving(form.controller->submit(form.wire));
    EXPECT_TRUE(form.controller->state().submitting);
    settle(*form.wire, c.answer, false);
    const std::shared_ptr<const Crew> saved = form.finish(saving);
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(saved != nullptr, c.saved) << row;
    if (saved) {
      EXPECT_EQ(saved->id, 7) << row;
    }
    EXPECT_EQ(form.controller->state().submitError, c.submitError) << row;
    EXPECT_FALSE(form.controller->state().submitting) << row;
    EXPECT_EQ(form.wire->relisted, c.relisted) << row;
  }
}

TEST(TeamFormControllerTest, ArchiveRelistsAfterAnUnreadableAnswerOnlyWhenAsked) {
  struct Case {
    Answer answer;
    bool relistAfterUnreadable;
    bool archived;
    std::optional<QString> submitError;
    int relisted;
  };
  const Case cases[] = {
      {Answer::saved, false, true, std::nullopt, 1},
      {Answer::refused, true, false, u"Full"_s, 0},
      {Answer::unreadable, false, false, u"Try again"_s, 0},
      {Answer::unreadable, true, false, u"Try again"_s, 1},
  };
  for (const Case& c : cases) {
    CrewForm form(std::make_shared<const Crew>(Crew{7, u"Alpha"_s}));
    foundation::SharedFuture<bool> archiving(form.controller->archive(form.wire, c.relistAfterUnreadable));
    settle(*form.wire, c.answer, true);
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(form.finish(archiving), c.archived) << row;
    EXPECT_EQ(form.controller->state().submitError, c.submitError) << row;
    EXPECT_EQ(form.wire->relisted, c.relisted) << row;
  }

  CrewForm fresh;
  EXPECT_FALSE(fresh.finish(foundation::SharedFuture<bool>(fresh.controller->archive(fresh.wire, true))));
  EXPECT_EQ(fresh.wire->sent, 0);
}

TEST(TeamFormControllerTest, AnAnswerAfterDisposalChangesNothing) {
  CrewForm form;
  form.controller->setName(u"Alpha"_s);
  foundation::SharedFuture<std::shared_ptr<const Crew>> saving(form.controller->submit(form.wire));
  const std::shared_ptr<CrewFormController> kept = form.controller;
  form.watching = {};
  form.controller.reset();
  foundation::testing::settleUi();
  ASSERT_FALSE(kept->mounted());
  const CrewFormState before = kept->state();
  settle(*form.wire, Answer::saved, false);
  EXPECT_EQ(form.finish(saving), nullptr);
  EXPECT_EQ(kept->state(), before);
  EXPECT_EQ(form.wire->relisted, 0);
}

}  // namespace
}  // namespace halvoren
