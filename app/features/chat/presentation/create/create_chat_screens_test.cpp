// ctest-label: realtime (the local database answers from its own thread)
// The create-channel and create-group screens over the management controllers and a fake transport: when
// Create is offered, the photo sheet's choices, and the chat that replaces the form.
#include "app/features/chat/presentation/create/create_channel_screen.h"
#include "app/features/chat/presentation/create/create_chat_form_header.h"
#include "app/features/chat/presentation/create/create_group_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/application/manage/create_channel_controller.h"
#include "app/features/chat/application/manage/create_group_controller.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/forward/contact_picker_recorder_testing.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class CreateChatScreensTest : public testing::ManageTestBase {
 protected:
  void SetUp() override {
    ManageTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 900);
    routes[u"POST /api/v1/chats"_s] = [](auto&) { return ok(envelope(chatObject(41, "GROUP"))); };
    storeWorkspace(u"11"_s);
  }
  void TearDown() override {
    for (auto* route : window.findChildren<ModalRoute*>()) route->close();
    pump();
    delete screen;
    pump();
    ManageTestBase::TearDown();
    clearApplicationTheme();
  }
  template <typename S>
  S* open(const QString& location) {
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/channel/create"_s, u"/group/create"_s, u"/chat/:chatId"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = location});
    std::vector<foundation::Override> all = overrides();
    all.push_back(appRouterProvider.overrideWithValue(router));
    all.push_back(
        chatTargetContactsProvider.overrideWithValue(foundation::AsyncValue<QList<Contact>>::data(contacts)));
    if (contactPicker) all.push_back(contactPickerBuilderProvider.overrideWithValue(*contactPicker));
    container = std::make_unique<foundation::ProviderContainer>(std::move(all));
    auto* created = new S(*container, &window);
    screen = created;
    created->resize(window.size());
    window.show();
    pump();
    return created;
  }
  void pump() { settle(); }
  bool enabled(const QString& key) {
    pump();
    auto* target = window.findChild<TapTarget*>(key);
    EXPECT_NE(target, nullptr) << key.toStdString();
    return target && target->isEnabled();
  }
  void tap(const QString& key) {
    pump();
    auto* target = window.findChild<TapTarget*>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    pump();
  }

  QWidget window;
  std::shared_ptr<foundation::Router> router;
  QWidget* screen = nullptr;
  QList<Contact> contacts;
  std::optional<ContactPickerBuilder> contactPicker;
};

TEST_F(CreateChatScreensTest, ACreatedChannelReplacesTheFormWithTheChannel) {
  open<CreateChannelScreen>(u"/channel/create"_s);
  EXPECT_FALSE(enabled(u"create-channel-submit"_s));
  container->read(createChannelControllerProvider.notifier())->onNameChanged(u"   "_s);
  EXPECT_FALSE(enabled(u"create-channel-submit"_s));
  container->read(createChannelControllerProvider.notifier())->onNameChanged(u" News "_s);
  ASSERT_TRUE(enabled(u"create-channel-submit"_s));
  tap(u"create-channel-submit"_s);
  EXPECT_EQ(router->location(), u"/chat/41"_s);
  EXPECT_EQ(router->pages().size(), 1);  // replaced: back does not return to the form
  const auto args = chatArgsOfExtra(router->pages().constLast().state.extra);
  ASSERT_TRUE(args);
  EXPECT_TRUE(args->isChannel);
  EXPECT_EQ(args->title, std::nullopt);
  EXPECT_EQ(args->unreadCount, 0);
}

TEST_F(CreateChatScreensTest, WhileThePhotoUploadsCreateIsOffAndTheAvatarOpensNothing) {
  uploader->gate.emplace();
  auto* created = open<CreateChannelScreen>(u"/channel/create"_s);
  auto form = container->read(createChannelControllerProvider.notifier());
  form->onNameChanged(u"News"_s);
  EXPECT_TRUE(enabled(u"create-channel-submit"_s));
  // Before a picture exists the sheet has no "Remove photo".
  foundation::spawn(created->openPhotoSheet(), u"[Test]"_s);
  pump();
  EXPECT_NE(window.findChild<QWidget*>(u"create-chat-photo-choose"_s), nullptr);
  EXPECT_EQ(window.findChild<QWidget*>(u"create-chat-photo-remove"_s), nullptr);
  tap(u"create-chat-photo-choose"_s);
  ASSERT_EQ(container->read(createChannelControllerProvider).avatarStatus, GroupAvatarStatus::uploading);
  EXPECT_FALSE(enabled(u"create-channel-submit"_s));
  EXPECT_FALSE(created->header()->avatar()->isEnabled());
  uploader->gate->complete();
  pump();
  EXPECT_TRUE(enabled(u"create-channel-submit"_s));
  foundation::spawn(created->openPhotoSheet(), u"[Test]"_s);
  pump();
  EXPECT_NE(window.findChild<QWidget*>(u"create-chat-photo-remove"_s), nullptr);
}

TEST_F(CreateChatScreensTest, AGroupNeedsAParticipantAndOpensWithItsTrimmedName) {
  Contact ann;
  ann.id = 1;
  ann.userId = 8;
  ann.firstName = u"Ann"_s;
  Contact noAccount;
  noAccount.id = 2;
  noAccount.firstName = u"Nobody"_s;
  contacts = {ann, noAccount};
  open<CreateGroupScreen>(u"/group/create"_s);
  EXPECT_EQ(window.findChild<QWidget*>(u"pick-0"_s), nullptr);  // a contact without an account is not offered
  container->read(createGroupControllerProvider.notifier())->onNameChanged(u"  Choir  "_s);
  EXPECT_FALSE(enabled(u"create-group-submit"_s));
  tap(u"pick-8"_s);
  EXPECT_EQ(container->read(createGroupControllerProvider).selectedUserIds, QList<qint64>{8});
  ASSERT_TRUE(enabled(u"create-group-submit"_s));
  tap(u"create-group-submit"_s);
  EXPECT_EQ(router->location(), u"/chat/41"_s);
  const auto args = chatArgsOfExtra(router->pages().constLast().state.extra);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->title, std::optional<QString>(u"Choir"_s));
  EXPECT_EQ(args->avatarSeedId, std::optional<qint64>(41));
  EXPECT_FALSE(args->isChannel);
}

TEST_F(CreateChatScreensTest, WithTheAddressBooksPickerTheGroupPicksFromItUnderItsForm) {
  testing::ContactPickerRecorder picker;
  contactPicker = picker.builder();
  auto* created = open<CreateGroupScreen>(u"/group/create"_s);
  ASSERT_EQ(picker.built, 1);
  EXPECT_EQ(created->picker(), nullptr) << "the chat's own list stands aside";
  ASSERT_TRUE(picker.options->selectedUserIds) << "several people are chosen";
  EXPECT_TRUE(picker.options->selectedUserIds->isEmpty());
  EXPECT_TRUE(picker.options->excludeUserIds.isEmpty());
  EXPECT_EQ(picker.options->header, created->header()) << "the form scrolls above the search field";
  EXPECT_EQ(picker.options->searchHint, u"Search contacts"_s);
  EXPECT_EQ(picker.options->emptyText, u"No contacts to add"_s);
  EXPECT_EQ(picker.options->errorText, u"Failed to load contacts. Please try again later."_s);

  Contact ann;
  ann.id = 1;
  ann.userId = 8;
  ann.firstName = u"Ann"_s;
  Contact bo = ann;
  bo.id = 2;
  bo.userId = 9;
  picker.options->onToggle(bo);
  picker.options->onToggle(ann);
  pump();
  EXPECT_EQ(container->read(createGroupControllerProvider).selectedUserIds, (QList<qint64>{9, 8}));
  ASSERT_FALSE(picker.selections.isEmpty());
  EXPECT_EQ(picker.selections.constLast(), (QList<qint64>{9, 8})) << "the picker is told the new choice";
  picker.options->onToggle(bo);
  pump();
  EXPECT_EQ(picker.selections.constLast(), QList<qint64>{8});

  container->read(createGroupControllerProvider.notifier())->onNameChanged(u"Choir"_s);
  ASSERT_TRUE(enabled(u"create-group-submit"_s));
  tap(u"create-group-submit"_s);
  EXPECT_EQ(router->location(), u"/chat/41"_s);
}

TEST_F(CreateChatScreensTest, AResultAfterTheFormWasLeftOpensNothing) {
  routes[u"POST /api/v1/chats"_s] = [](auto&) {
    return ok(envelope(chatObject(41, "CHANNEL"))).withResponseDelay(std::chrono::seconds(2));
  };
  open<CreateChannelScreen>(u"/channel/create"_s);
  container->read(createChannelControllerProvider.notifier())->onNameChanged(u"News"_s);
  // Keeps the form alive past the screen, as the create request would.
  watch(createChannelControllerProvider);
  tap(u"create-channel-submit"_s);
  delete screen;
  screen = nullptr;
  advance(std::chrono::seconds(2));
  pump();
  EXPECT_EQ(router->location(), u"/channel/create"_s);
}

}  // namespace
}  // namespace halvoren
