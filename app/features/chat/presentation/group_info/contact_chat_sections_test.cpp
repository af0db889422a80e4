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
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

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
    delete (page ? static_cast<QWidget*>(page) : static_cast<QWidget*>(tabs));
    foundation::testing::settleUi(clock);
    clearApplicationTheme();
  }
  // In the contact screen's place: a page that scrolls, with the contact's own part above the tabs.
  void openInPage(std::optional<qint64> userId) {
    window.resize(420, 600);
    page = new QScrollArea(&window);
    page->setWidgetResizable(true);
    page->resize(window.size());
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* above = new QWidget(column);
    above->setFixedHeight(300);
    layout->addWidget(above);
    open(userId, column);
    layout->addWidget(tabs);
    page->setWidget(column);
    foundation::testing::settleUi(clock);
  }
  void open(std::optional<qint64> userId, QWidget* parent = nullptr) {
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
    tabs = new ContactChatTabs(*container, contact, parent ? parent : &window);
    if (!parent) tabs->resize(window.size());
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
  QScrollArea* page = nullptr;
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

// Thirty groups in common run far below the bar: scrolled down them, the bar stands at the top of the page,
// painted over the rows, and a press there on "Media" (held 150 ms) switches to the chat's media.
TEST_F(ContactChatTabsTest, TheBarStaysAtTheTopOfThePageWhileItScrolls) {
  common.clear();
  for (qint64 id = 1; id <= 30; ++id) common.append(contactTabsGroup(id, u"Group %1"_s.arg(id)));
  openInPage(5);
  auto* header = tabs->findChild<SliverSegmentedBarHeader*>();
  ASSERT_NE(header, nullptr);
  const auto top = [this](const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)).y(); };
  const int slotTop = header->pinnedSlot()->mapTo(page->widget(), QPoint(0, 0)).y();
  ASSERT_GT(page->verticalScrollBar()->maximum(), slotTop + 200) << "the page does not scroll past the bar";
  EXPECT_FALSE(header->isPinned());
  page->verticalScrollBar()->setValue(slotTop + 200);
  foundation::testing::settleUi(clock);

  EXPECT_TRUE(header->isPinned());
  EXPECT_EQ(top(header), top(page->viewport()));
  const QRect onScreen(header->mapTo(&window, QPoint(0, 0)), header->size());
  EXPECT_EQ(window.grab(onScreen).toImage().convertToFormat(QImage::Format_RGB32),
            header->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the rows are painted over the pinned bar";

  QWidget* media = header->bar()->findChild<QWidget*>(u"contact-tab-media"_s);
  ASSERT_NE(media, nullptr);
  const QPoint at = media->mapTo(&window, media->rect().center());
  QWidget* hit = window.childAt(at);
  ASSERT_TRUE(hit == media || media->isAncestorOf(hit)) << "a press there reaches another control";
  QTest::mousePress(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
  clock.advance(std::chrono::milliseconds(150));
  QTest::mouseRelease(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
  foundation::testing::settleUi(clock);
  EXPECT_EQ(tabs->selected(), ContactChatTabs::media);
  EXPECT_EQ(header->bar()->selectedIndex(), int(ContactChatTabs::media));
  EXPECT_FALSE(shown(u"contact-common-groups"_s));
}

}  // namespace
}  // namespace halvoren
