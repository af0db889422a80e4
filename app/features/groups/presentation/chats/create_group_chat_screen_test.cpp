#include "app/features/groups/presentation/chats/create_group_chat_screen.h"

#include "app/core/people/picker_person.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/presentation/chats/group_section_header.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace create_group_chat_screen_test {

using namespace Qt::StringLiterals;

constexpr qint64 kGroup = 7;

GroupMember member(qint64 id, QString first, bool leader = false, bool guest = false) {
  GroupMember m;
  m.userId = id;
  m.firstName = std::move(first);
  m.isLeader = leader;
  m.isExternalGuest = guest;
  return m;
}

TEST(GroupChatCandidatesTest, RosterWithoutGuestsFromOtherChurchesLeadersMarked) {
  const QList<GroupMember> roster = {member(1, u"Anna"_s, true), member(2, u"Guest"_s, false, true),
                                     member(3, u""_s), member(4, u"Boris"_s)};
  const QList<PickerPerson> people = groupChatCandidates(roster, u"Group leader"_s, u"Member"_s);
  ASSERT_EQ(people.size(), 3);
  EXPECT_EQ(people.at(0), (PickerPerson{.id = 1, .name = u"Anna"_s, .subtitle = u"Group leader"_s}));
  EXPECT_EQ(people.at(1), (PickerPerson{.id = 3, .name = u"Member"_s, .subtitle = u"Member"_s}))
      << "a member without a name is called Member";
  EXPECT_EQ(people.at(2).id, 4);
}

class CreateGroupChatScreenTest : public ::testing::Test {
 protected:
  CreateGroupChatScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    QLocale::setDefault(QLocale(QLocale::English));
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    overrides.push_back(groupRosterProvider.overrideWith(
        [](foundation::Ref, qint64) -> QCoro::Task<QList<GroupMember>> { return roster(); }));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    SmallGroup group;
    group.id = kGroup;
    group.viewerRole = GroupViewerRole::leader;
    screen_ = new CreateGroupChatScreen(*container_, std::make_shared<const SmallGroup>(group));
    screen_->resize(420, 900);
    screen_->show();
    foundation::testing::driveUntil(*clock_, [this] { return picker()->isVisible(); });
  }
  ~CreateGroupChatScreenTest() override {
    delete screen_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  static QCoro::Task<QList<GroupMember>> roster() {
    co_return QList<GroupMember>{member(1, u"Anna"_s, true), member(2, u"Guest"_s, false, true),
                                 member(4, u"Boris"_s)};
  }
  HalvorenPeoplePicker* picker() const {
    return screen_->findChild<HalvorenPeoplePicker*>(u"group-chat-participants"_s);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  CreateGroupChatScreen* screen_ = nullptr;
};

TEST_F(CreateGroupChatScreenTest, BlankNameAsksForItAndSendsNothing) {
  ASSERT_TRUE(picker()->isVisible());
  QList<qint64> listed;
  for (const PickerPerson& p : picker()->listedPeople()) listed << p.id;
  EXPECT_EQ(listed, (QList<qint64>{1, 4})) << "the guest from another church is not offered";

  auto* check = screen_->findChild<AuthTopBarCheckButton*>(u"group-chat-create-submit"_s);
  screen_->findChild<HalvorenTextField*>(u"group-chat-title"_s)->controller()->setText(u"   "_s);
  check->tap();
  foundation::testing::settleUi();
  EXPECT_EQ(screen_->errorText(), std::optional<QString>(u"Enter the chat name"_s));
  EXPECT_FALSE(screen_->isSubmitting()) << "nothing is sent";
}

TEST_F(CreateGroupChatScreenTest, SelectionKeepsTheOrderOfChoiceAndCountsInTheHeader) {
  auto* header = screen_->findChild<GroupSectionHeader*>(u"group-chat-participants-header"_s);
  EXPECT_EQ(header->caption(), u"PARTICIPANTS"_s);
  const auto tapPerson = [&](qint64 id) {
    auto* row = picker()->findChild<TapTarget*>(u"pick-"_s + QString::number(id));
    ASSERT_NE(row, nullptr) << id;
    row->tap();
    foundation::testing::settleUi();
  };
  tapPerson(4);
  tapPerson(1);
  EXPECT_EQ(screen_->selected(), (QList<qint64>{4, 1}));
  EXPECT_EQ(header->caption(), u"PARTICIPANTS \u00B7 2"_s);
  EXPECT_TRUE(screen_->includeSelf()) << "the creator joins by default";
  screen_->findChild<HalvorenSwitch*>(u"group-chat-include-self"_s)->tap();
  EXPECT_FALSE(screen_->includeSelf());
}

}  // namespace create_group_chat_screen_test
}  // namespace halvoren
