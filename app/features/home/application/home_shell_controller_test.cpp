#include "app/features/home/application/home_shell_controller.h"
#include "app/features/home/application/home_shell_layout.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/domain/workspace_membership.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class HomeShellControllerTest : public ::testing::Test {
 protected:
  HomeShellControllerTest() {
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        currentUserIdProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<std::optional<qint64>> { co_return userId_; }),
        myWorkspaceMembershipProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<MyWorkspaceMembership> {
              ++membershipFetches_;
              co_return MyWorkspaceMembership{};
            }),
    });
    membershipSub_ = container_->listen(
        myWorkspaceMembershipProvider, [](auto, auto) {}, true);
    clock_->flushMicrotasks();
    shell_ = container_->read(homeShellControllerProvider.notifier());
  }
  ~HomeShellControllerTest() override {
    membershipSub_.cancel();
    shell_.reset();
    container_.reset();
  }
  const HomeShellState& state() const { return shell_->state(); }
  std::exception_ptr moduleOff() const {
    return std::make_exception_ptr(ModuleDisabledException(u"CONTACT.MODULE_DISABLED"_s, std::nullopt));
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription membershipSub_;
  std::shared_ptr<HomeShellController> shell_;
  int membershipFetches_ = 0;
  std::optional<qint64> userId_ = 7;
};

TEST_F(HomeShellControllerTest, AFreshShellSelectsTheChatsSlot) {
  EXPECT_EQ(state().selectedSlot, 2);
  EXPECT_FALSE(state().currentModule);
  EXPECT_EQ(HomeShellLayout::resolve({.selectedSlot = state().selectedSlot}).displayedSlot, 2);
}

TEST_F(HomeShellControllerTest, ChatAndModuleIntentsEndOnTheModuleWithTheChatHandedOn) {
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home?chat=5&module=tasks"_s, {}));
  EXPECT_EQ(state().selectedSlot, 3);
  ASSERT_TRUE(state().currentModule);
  EXPECT_EQ(state().currentModule->id, ModuleId::tasks);
  ASSERT_TRUE(state().chatToOpen);
  EXPECT_EQ(state().chatToOpen->chatId, 5);
  // The bare location that follows consumes nothing and keeps all of it.
  const HomeShellState before = state();
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home"_s, {}));
  EXPECT_EQ(state(), before);
}

TEST_F(HomeShellControllerTest, AModuleThatCannotBeOpenedChangesNothing) {
  for (const auto* location : {"/home?module=giving", "/home?module=analytics", "/home?module=Tasks"}) {
    const HomeShellState before = state();
    EXPECT_FALSE(shell_->consumeModuleIntent(HomeShellIntents::fromRoute(QString::fromLatin1(location), {})));
    EXPECT_EQ(state(), before) << location;
  }
}

TEST_F(HomeShellControllerTest, SongsTabFollowsEachModuleIntent) {
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home?module=worship&songsTab=sets"_s, {}));
  EXPECT_EQ(state().songsTab, SongsSectionTab::sets);
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home"_s, {}));
  EXPECT_EQ(state().songsTab, SongsSectionTab::sets);
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home?module=worship"_s, {}));
  EXPECT_EQ(state().songsTab, SongsSectionTab::catalog);
}

TEST_F(HomeShellControllerTest, DraftContactAndChatIntentReplaceEachOther) {
  const std::any contact = QString(u"contact"_s);
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home?chatDraft=1"_s, contact));
  ASSERT_TRUE(state().draftContact);
  EXPECT_EQ(std::any_cast<QString>(*state().draftContact), u"contact"_s);
  shell_->consumeIntents(HomeShellIntents::fromRoute(u"/home?chat=9"_s, {}));
  EXPECT_FALSE(state().draftContact);
  EXPECT_EQ(state().chatToOpen->chatId, 9);
}

TEST_F(HomeShellControllerTest, ChoosingAnotherModuleResetsItsCollapsedFlag) {
  shell_->showModule(*openableHomeModule(ModuleId::tasks));
  shell_->setPaneCollapsed(3, true);
  shell_->showModule(*openableHomeModule(ModuleId::tasks));
  EXPECT_TRUE(state().isCollapsed(3)) << "the same module keeps its pane's flag";
  shell_->showModule(*openableHomeModule(ModuleId::calendar));
  EXPECT_FALSE(state().isCollapsed(3));
}

TEST_F(HomeShellControllerTest, ReTappingTheSelectedSlotAsksForScrollingInsteadOfSelecting) {
  EXPECT_FALSE(shell_->selectSlot(1));
  EXPECT_EQ(state().selectedSlot, 1);
  EXPECT_TRUE(shell_->selectSlot(1));
}

TEST_F(HomeShellControllerTest, ModuleDisabledNoticesAreThrottledToOnePerFiveSeconds) {
  EXPECT_TRUE(shell_->noteModuleDisabled(moduleOff()));
  clock_->flushMicrotasks();
  EXPECT_EQ(membershipFetches_, 2);
  clock_->advance(3s);
  EXPECT_FALSE(shell_->noteModuleDisabled(moduleOff()));
  clock_->flushMicrotasks();
  EXPECT_EQ(membershipFetches_, 2);
  clock_->advance(3s);  // 6 s after the first
  EXPECT_TRUE(shell_->noteModuleDisabled(moduleOff()));
  clock_->flushMicrotasks();
  EXPECT_EQ(state().moduleDisabledNotices, 2);
  EXPECT_EQ(membershipFetches_, 3);
  EXPECT_FALSE(shell_->noteModuleDisabled(std::make_exception_ptr(std::runtime_error("offline"))));
}

TEST_F(HomeShellControllerTest, AnotherUserStartsAFreshShell) {
  auto sub = container_->listen(homeShellControllerProvider, [](auto, auto) {});
  shell_->selectSlot(0);
  container_->invalidate(currentUserIdProvider);  // a token refresh: the same user
  clock_->flushMicrotasks();
  EXPECT_EQ(container_->read(homeShellControllerProvider).selectedSlot, 0);
  userId_ = 8;
  container_->invalidate(currentUserIdProvider);
  clock_->flushMicrotasks();
  EXPECT_EQ(container_->read(homeShellControllerProvider).selectedSlot, 2);
}

TEST(HomeShellLayoutTest, HiddenSlotsGiveWayToTheChurchTab) {
  const struct {
    HomeShellFacts facts;
    HomeShellLayout layout;
  } cases[] = {
      {{.selectedSlot = 2}, {false, false, false, 2}},
      {{.selectedSlot = 2, .guest = true, .hasPeerChats = false}, {true, true, true, 0}},
      {{.selectedSlot = 2, .guest = true, .hasPeerChats = true}, {false, false, false, 2}},
      {{.selectedSlot = 1, .contactsTabAvailable = false}, {false, true, false, 0}},
      {{.selectedSlot = 2, .contactsTabAvailable = false}, {false, true, false, 2}},
      {{.selectedSlot = 2, .chatsTabAvailable = false}, {false, false, true, 0}},
      {{.selectedSlot = 3, .guest = true}, {true, true, true, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(HomeShellLayout::resolve(c.facts), c.layout);
}

TEST(HomeSlotsTest, SectionLocationsAndWidths) {
  EXPECT_EQ(homeSectionLocation(HomeSlot::church, std::nullopt), std::nullopt);
  EXPECT_EQ(homeSectionLocation(HomeSlot::contacts, std::nullopt), u"/contacts"_s);
  EXPECT_EQ(homeSectionLocation(HomeSlot::module, ModuleId::worship), u"/songs"_s);
  EXPECT_EQ(homeSectionLocation(HomeSlot::module, ModuleId::idea), std::nullopt);
  EXPECT_EQ(homeSectionLocation(HomeSlot::module, std::nullopt), std::nullopt);
  EXPECT_EQ(moreSlotMaxWidth(ModuleId::idea), 880);
  EXPECT_EQ(moreSlotMaxWidth(ModuleId::calendar), 600);
  EXPECT_EQ(moreSlotMaxWidth(std::nullopt), 600);
}

}  // namespace
}  // namespace halvoren
