#include "app/features/groups/presentation/chats/bind_group_chat_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace bind_group_chat_screen_test {

using namespace Qt::StringLiterals;

constexpr qint64 kGroup = 7;

ChatListItem chat(qint64 id, ChatType type) {
  ChatListItem item;
  item.id = id;
  item.editAbout().type = type;
  item.editAbout().isGroup = type != ChatType::PERSONAL;
  item.editAbout().title = u"Chat "_s + QString::number(id);
  return item;
}

class BindGroupChatScreenTest : public ::testing::Test {
 protected:
  BindGroupChatScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~BindGroupChatScreenTest() override {
    delete screen_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  void open(QList<ChatListItem> rows, QList<GroupChatLink> links) {
    links_ = std::move(links);
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    overrides.push_back(groupChatsChatRowsProvider.overrideWithValue(std::move(rows)));
    overrides.push_back(groupChatsFetchProvider.overrideWithValue(
        GroupChatsFetch([this](qint64) -> QCoro::Task<QList<GroupChatLink>> { return answer(); })));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    SmallGroup group;
    group.id = kGroup;
    screen_ = new BindGroupChatScreen(*container_, std::make_shared<const SmallGroup>(group));
    screen_->resize(420, 800);
    screen_->show();
    foundation::testing::settleUi();
  }
  QCoro::Task<QList<GroupChatLink>> answer() { co_return links_; }
  QStringList offered() const {
    QStringList keys;
    for (QWidget* w : screen_->findChildren<QWidget*>()) {
      if (w->objectName().startsWith(u"bind-"_s) && w->isVisible()) keys << w->objectName();
    }
    keys.sort();
    return keys;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  BindGroupChatScreen* screen_ = nullptr;
  QList<GroupChatLink> links_;
};

TEST_F(BindGroupChatScreenTest, OffersGroupChatsAndChannelsNotYetLinkedToTheGroup) {
  GroupChatLink archived{.id = 2, .groupId = kGroup, .title = u"Old"_s, .chatId = 3};
  archived.archivedAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'600'000'000'000'000, true);
  open({chat(1, ChatType::PERSONAL), chat(2, ChatType::GROUP), chat(3, ChatType::GROUP),
        chat(4, ChatType::CHANNEL), chat(5, ChatType::GROUP)},
       {GroupChatLink{.id = 1, .groupId = kGroup, .title = u"Main"_s, .chatId = 5}, archived});
  EXPECT_EQ(offered(), (QStringList{u"bind-2"_s, u"bind-4"_s}))
      << "no personal chat, no chat linked already (an archived link's included); channels too";
  EXPECT_EQ(screen_->findChild<QWidget*>(u"group-chat-bind-empty"_s), nullptr);
}

TEST_F(BindGroupChatScreenTest, NothingToLinkSaysSo) {
  open({chat(1, ChatType::PERSONAL)}, {});
  EXPECT_TRUE(offered().isEmpty());
  EXPECT_NE(screen_->findChild<QWidget*>(u"group-chat-bind-empty"_s), nullptr);
}

}  // namespace bind_group_chat_screen_test
}  // namespace halvoren
