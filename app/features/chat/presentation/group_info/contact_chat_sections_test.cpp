#include "app/features/chat/presentation/group_info/contact_chat_sections.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QCoro::Task<QList<ChatListItem>> contactTabsChats(QList<ChatListItem> chats) { co_return chats; }
QCoro::Task<std::optional<qint64>> contactTabsChatId(std::optional<qint64> id) { co_return id; }

ChatListItem contactTabsGroup(qint64 id, QString title) {
  ChatListItem row;
  row.id = id;
  row.editAbout().title = std::move(title);
  row.editAbout().isGroup = true;
  row.editAbout().type = ChatType::GROUP;
  return row;
}

class ContactChatTabsTest : public ::testing::Test {
 protected:
  ContactChatTabsTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, &clock);
    window.setLocale(QLocale(u"en"_s));
    window.resize(420, 900);
  }
  ~ContactChatTabsTest() override {
    delete tabs;
    foundation::testing::settleUi(clock);
    clearApplicationTheme();
  }
  void open(std::optional<qint64> userId) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        commonChatsProvider.overrideWith([this](foundation::Ref, qint64 user) {
          commonAskedFor.append(user);
          return contactTabsChats(common);
        }),
        personalChatIdForProvider.overrideWith([this](foundation::Ref, std::optional<qint64> user) {
          chatAskedFor.append(user);
          return contactTabsChatId(std::nullopt);
        }),
    });
    Contact contact;
    contact.userId = userId;
    contact.firstName = u"Vera"_s;
    tabs = new ContactChatTabs(*container, contact, &window);
    tabs->resize(window.size());
    window.show();
    foundation::testing::settleUi(clock);
  }
  bool shown(const QString& key) {
    foundation::testing::settleUi(clock);
    auto* w = window.findChild<QWidget*>(key);
    return w && w->isVisibleTo(&window);
  }

  foundation::FakeClock clock;
  QWidget window;
  std::unique_ptr<foundation::ProviderContainer> container;
  ContactChatTabs* tabs = nullptr;
  QList<ChatListItem> common{contactTabsGroup(7, u"Choir"_s), contactTabsGroup(9, u"Youth"_s)};
  QList<qint64> commonAskedFor;
  QList<std::optional<qint64>> chatAskedFor;
};

// The groups in common show first; a chat tab asks for the personal chat only once it is chosen, once for
// all four, and says it is empty when there is no chat.
TEST_F(ContactChatTabsTest, AChatTabAsksForThePersonalChatOnlyWhenFirstChosen) {
  open(31);
  EXPECT_EQ(commonAskedFor, QList<qint64>{31});
  EXPECT_TRUE(shown(u"common-group-7"_s));
  EXPECT_TRUE(shown(u"common-group-9"_s));
  EXPECT_TRUE(chatAskedFor.isEmpty()) << "no tab of the personal chat was opened";

  tabs->select(ContactChatTabs::media);
  EXPECT_TRUE(shown(u"contact-media-empty"_s));
  EXPECT_FALSE(shown(u"common-group-7"_s));
  tabs->select(ContactChatTabs::voice);
  EXPECT_TRUE(shown(u"contact-voice-empty"_s));
  EXPECT_FALSE(shown(u"contact-media-empty"_s));
  EXPECT_EQ(chatAskedFor, (QList<std::optional<qint64>>{31}));
  EXPECT_TRUE(tabs->visited(ContactChatTabs::media));
  EXPECT_FALSE(tabs->visited(ContactChatTabs::files));

  tabs->select(ContactChatTabs::groups);
  EXPECT_TRUE(shown(u"common-group-7"_s));
}

// Without an account there are no groups in common to ask for, and the chat tabs are empty.
TEST_F(ContactChatTabsTest, APersonWithoutAnAccountHasNoGroupsAndEmptyChatTabs) {
  open(std::nullopt);
  EXPECT_TRUE(commonAskedFor.isEmpty());
  EXPECT_FALSE(shown(u"common-group-7"_s));
  tabs->select(ContactChatTabs::links);
  EXPECT_TRUE(shown(u"contact-links-empty"_s));
}

}  // namespace
}  // namespace halvoren
