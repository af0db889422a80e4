#include "app/features/chat/presentation/open/draft_chat_screen.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/async/completer.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DraftChatNullKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

class DraftChatScreenTest : public ::testing::Test {
 protected:
  DraftChatScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> routes;
    for (const auto& p : {u"/home"_s, u"/chat/draft"_s, u"/chat/:chatId"_s}) {
      routes.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
    ChatOpeningOps ops;
    ops.findPersonalChat = [this](qint64) { return lookup(); };
    ops.openPersonalChat = [this](qint64 userId) {
      created << userId;
      return create();
    };
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        appearanceKvWriterProvider.overrideWithValue(std::shared_ptr<KvStringWriter>(new DraftChatNullKv)),
        chatOpeningOpsProvider.overrideWithValue(ops),
    });
    window.resize(700, 800);  // one pane: the chat replaces the draft's route
  }
  ~DraftChatScreenTest() override {
    lookupGate.tryComplete(std::nullopt);
    createGate.tryComplete();
    foundation::testing::settleUi();
    delete screen;
    foundation::testing::settleUi();
    container.reset();
    clearApplicationTheme();
  }

  QCoro::Task<std::optional<ChatConversation>> lookup() {
    auto wait = lookupGate.future();
    co_return co_await wait;
  }
  QCoro::Task<ChatConversation> create() {
    auto wait = createGate.future();
    co_await wait;
    if (refusal) throw ChatException(*refusal, std::nullopt);
    ChatConversation chat;
    chat.id = 55;
    co_return chat;
  }
  void open() {
    draftPushes.push_back(router->push(u"/chat/draft"_s));
    screen =
        new DraftChatScreen(*container, Contact{.id = 1, .userId = 40, .firstName = u"Ann"_s}, {}, &window);
    screen->resize(window.size());
    window.show();
    foundation::testing::settleUi();
  }
  std::optional<ChatArgs> topArgs() const { return chatArgsOfExtra(router->pages().constLast().state.extra); }
  QString shownToast() {
    foundation::testing::settleUi();
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window)) return toast->message();
    }
    return {};
  }

  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  DraftChatScreen* screen = nullptr;
  foundation::Completer<std::optional<ChatConversation>> lookupGate;
  foundation::Completer<> createGate;
  std::optional<ChatErrorReason> refusal;
  QList<qint64> created;
  std::vector<QCoro::Task<std::any>> draftPushes;
};

TEST_F(DraftChatScreenTest, SendingTwiceCreatesTheChatOnceAndOpensItWithTheTrimmedText) {
  open();
  screen->text()->setText(u"  hello there  "_s);
  auto first = screen->send();
  auto second = screen->send();
  foundation::testing::settleUi();
  EXPECT_EQ(created, QList<qint64>{40}) << "the second press finds the send running";
  createGate.tryComplete();
  foundation::testing::settleUi();
  EXPECT_TRUE(screen->handedOver());
  EXPECT_EQ(router->location(), u"/chat/55"_s);
  EXPECT_EQ(router->pages().size(), 2) << "the chat took the draft's place";
  ASSERT_TRUE(topArgs().has_value());
  EXPECT_EQ(topArgs()->initialMessage, std::optional<QString>(u"hello there"_s));
  EXPECT_EQ(topArgs()->peer->userId, std::optional<qint64>(40));
  lookupGate.tryComplete(ChatConversation{.id = 99});
  foundation::testing::settleUi();
  EXPECT_EQ(router->location(), u"/chat/55"_s) << "a late look-up does nothing once handed over";
}

TEST_F(DraftChatScreenTest, ARefusedCreationKeepsTheTextAndSaysWhy) {
  struct Case {
    ChatErrorReason reason;
    QString toast;
  };
  for (const Case& tc : {Case{ChatErrorReason::notVisible, u"You can't message this person right now"_s},
                         Case{ChatErrorReason::unknown, u"Couldn't open the chat. Please try again."_s}}) {
    SCOPED_TRACE(tc.toast.toStdString());
    delete screen;
    createGate = {};
    refusal = tc.reason;
    open();
    screen->text()->setText(u"hi"_s);
    auto sending = screen->send();
    createGate.tryComplete();
    EXPECT_EQ(shownToast(), tc.toast);
    EXPECT_FALSE(screen->sending());
    EXPECT_FALSE(screen->handedOver());
    EXPECT_EQ(screen->text()->text(), u"hi"_s);
    EXPECT_EQ(router->location(), u"/chat/draft"_s);
  }
}

TEST_F(DraftChatScreenTest, AnExistingChatTakesOverWithWhatIsTyped) {
  open();
  screen->text()->setText(u"draft words"_s);
  lookupGate.tryComplete(ChatConversation{.id = 12});
  foundation::testing::settleUi();
  EXPECT_EQ(router->location(), u"/chat/12"_s);
  ASSERT_TRUE(topArgs().has_value());
  EXPECT_EQ(topArgs()->composerText, std::optional<QString>(u"draft words"_s));
  EXPECT_FALSE(topArgs()->initialMessage.has_value());
  auto late = screen->send();
  foundation::testing::settleUi();
  EXPECT_TRUE(created.isEmpty()) << "no send after the hand-over";
}

}  // namespace
}  // namespace halvoren
