#include "app/features/share_receive/presentation/share_dispatcher_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/share_receive/application/share_receive_controller.h"
#include "app/features/share_receive/application/share_task_action.h"
#include "app/features/share_receive/application/share_task_chat.h"
#include "app/features/share_receive/presentation/share_dispatch_ports.h"
#include "app/features/tasks/application/task_card_providers.h"

#include "foundation/di/clock_provider.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

QCoro::Task<> shareTestDone() { co_return; }
QCoro::Task<std::optional<qint64>> shareTestId(std::optional<qint64> id) { co_return id; }

// What the chat and tasks features would do, recorded: the sheet hands its request over and creates the task
// when the test says so; the chat opener records where it was asked to go.
struct ShareTestPorts {
  std::optional<ShareTaskSheetRequest> sheet;
  std::optional<QString> createdKey = u"l:new"_s;
  bool createOnOpen = true;
  QList<ShareChatOpening> openedChats;
  QList<qint64> chatAsks;
  std::optional<qint64> chatId = 77;

  std::vector<foundation::Override> overrides() {
    std::vector<foundation::Override> o;
    o.push_back(shareTaskSheetOpenerProvider.overrideWithValue(ShareTaskSheetOpener(
        [this](foundation::ProviderContainer*, QPointer<QWidget>, ShareTaskSheetRequest request) {
          sheet = request;
          if (createOnOpen && request.onCreated) request.onCreated(createdKey, request.title);
          return shareTestDone();
        })));
    o.push_back(shareChatOpenerProvider.overrideWithValue(
        ShareChatOpener([this](foundation::ProviderContainer*, QPointer<QWidget>, ShareChatOpening opening) {
          openedChats.append(opening);
          return shareTestDone();
        })));
    o.push_back(shareChatPickerProvider.overrideWithValue(
        ShareChatPicker([](foundation::ProviderContainer*, QPointer<QWidget>, QString) {
          return []() -> QCoro::Task<std::optional<ShareChatTarget>> {
            co_return ShareChatTarget{.chatId = 5, .isGroup = true, .title = u"Choir"_s};
          }();
        })));
    o.push_back(shareTaskChatFetcherProvider.overrideWithValue(
        ShareTaskChatFetcher([this](foundation::ProviderContainer*, qint64 serverId, std::function<bool()>) {
          chatAsks.append(serverId);
          return shareTestId(chatId);
        })));
    return o;
  }
};

class ShareDispatcherScreenTest : public testing::ScreenFixture {
 protected:
  void open(SharedPayload payload, AuthState session = AuthState::authenticated(u"1"_s), bool online = true,
            QSize size = QSize(420, 900), std::optional<QLocale> locale = std::nullopt) {
    std::vector<foundation::Override> o = ports_.overrides();
    o.push_back(routerOverride({"/home", "/share", "/tasks", "/tasks/:taskId"}));
    o.push_back(initialAuthStateProvider.overrideWithValue(session));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(shareTaskActionVisibleProvider.overrideWith([](foundation::Ref&) { return true; }));
    o.push_back(connectivityControllerProvider.overrideWith([online](foundation::Ref&) {
      auto controller = std::make_shared<ConnectivityController>(
          std::make_shared<FakeNetworkInterfaceProbe>(online), std::nullopt);
      controller->onInterface(online);
      return controller;
    }));
    o.push_back(taskCardDetailProvider.overrideWith(
        [this](foundation::Ref&, const QString&) { return detail_.stream(); }));
    start(std::move(o), size, locale);
    setWidgetClock(window_.get(), &clock_);
    container_->read(shareReceiveControllerProvider.notifier())->receive(std::move(payload));
    settle();
    ASSERT_EQ(topLocation(), u"/share"_s);
    screen_ = place(new ShareDispatcherScreen(*container_, window_.get()));
  }
  static SharedPayload payloadOf(QList<RawShareEntry> entries) { return *SharedPayload::normalize(entries); }
  void serverIdArrives(qint64 id) {
    TaskDetail d;
    d.localKey = u"l:new"_s;
    d.serverId = id;
    detail_.add(std::optional<TaskDetail>(d));
  }
  std::optional<SharedPayload> intake() const { return container_->read(shareReceiveControllerProvider); }
  void tapToastAction() {
    for (auto* toast : window_->findChildren<AppToast*>()) {
      if (toast->isVisibleTo(window_.get()) && toast->actionButton()) {
        foundation::testing::clickCentre(toast->actionButton(), u"toast action"_s);
      }
    }
    settle();
  }

  ShareTestPorts ports_;
  foundation::StreamController<std::optional<TaskDetail>> detail_;
  ShareDispatcherScreen* screen_ = nullptr;
};

TEST_F(ShareDispatcherScreenTest, TextToANewTaskPrefillsTheSheetAndClosesTheDispatcher) {
  open(payloadOf(
      {RawShareEntry::text(u"Buy milk\nand bread"_s), RawShareEntry::url(u"https://a.example/x"_s)}));
  click(u"share-action-task"_s);
  ASSERT_TRUE(ports_.sheet.has_value());
  EXPECT_EQ(ports_.sheet->title, u"Buy milk"_s);
  EXPECT_EQ(ports_.sheet->description, u"and bread\nhttps://a.example/x"_s);
  EXPECT_FALSE(ports_.sheet->infoNote.has_value());
  EXPECT_TRUE(screen_->isDismissed());
  EXPECT_EQ(topLocation(), u"/home"_s);
  EXPECT_FALSE(intake().has_value());
}

TEST_F(ShareDispatcherScreenTest, SheetClosedWithoutATaskKeepsTheDispatcher) {
  ports_.createOnOpen = false;
  open(payloadOf({RawShareEntry::text(u"Maybe later"_s)}));
  click(u"share-action-task"_s);
  EXPECT_FALSE(screen_->isDismissed());
  EXPECT_EQ(topLocation(), u"/share"_s);
  EXPECT_TRUE(intake().has_value());
}

TEST_F(ShareDispatcherScreenTest, FilesWhileOfflineGiveTheToastThatOpensTheTaskList) {
  open(payloadOf({RawShareEntry::file(u"/tmp/a.pdf"_s, 10), RawShareEntry::file(u"/tmp/b.pdf"_s, 20)}),
       AuthState::authenticated(u"1"_s), /*online=*/false);
  click(u"share-action-task"_s);
  ASSERT_TRUE(ports_.sheet.has_value());
  EXPECT_EQ(ports_.sheet->infoNote, u"2 files will be sent to the task's discussion after creation"_s);
  EXPECT_EQ(shownToast(), u"Task created. The files couldn't be sent — open the task's discussion"_s);
  EXPECT_TRUE(ports_.openedChats.isEmpty());
  EXPECT_TRUE(ports_.chatAsks.isEmpty());
  tapToastAction();
  EXPECT_EQ(topLocation(), u"/tasks"_s);
}

TEST_F(ShareDispatcherScreenTest, FilesOnlineOpenTheTaskChatOnceTheServerIdAndChatArrive) {
  open(payloadOf({RawShareEntry::file(u"/tmp/a.jpg"_s, 10), RawShareEntry::file(u"/tmp/b.jpg"_s, 20)}));
  click(u"share-action-task"_s);
  EXPECT_TRUE(screen_->isOpeningChat());
  EXPECT_TRUE(shown(u"share-task-opening-chat"_s));
  clock_.advance(3s);
  serverIdArrives(42);
  settle();
  ASSERT_EQ(ports_.openedChats.size(), 1);
  EXPECT_EQ(ports_.chatAsks, QList<qint64>{42});
  const ShareChatOpening& opened = ports_.openedChats.front();
  EXPECT_EQ(opened.chat.chatId, 77);
  EXPECT_EQ(opened.filePaths, (QStringList{u"/tmp/a.jpg"_s, u"/tmp/b.jpg"_s}));
  EXPECT_FALSE(opened.composerText.has_value()) << "the shared text is not passed again";
  EXPECT_FALSE(intake().has_value());
}

TEST_F(ShareDispatcherScreenTest, NoServerIdWithinFifteenSecondsGivesTheToast) {
  open(payloadOf({RawShareEntry::file(u"/tmp/a.jpg"_s, 10)}));
  click(u"share-action-task"_s);
  clock_.advance(14s);
  EXPECT_TRUE(screen_->isOpeningChat());
  EXPECT_TRUE(shownToast().isEmpty());
  clock_.advance(1s);
  settle();
  EXPECT_EQ(shownToast(), u"Task created. The files couldn't be sent — open the task's discussion"_s);
  EXPECT_TRUE(ports_.chatAsks.isEmpty());
  EXPECT_EQ(topLocation(), u"/home"_s);
}

TEST_F(ShareDispatcherScreenTest, NoChatForAKnownTaskLeadsTheToastToTheTask) {
  ports_.chatId = std::nullopt;
  open(payloadOf({RawShareEntry::file(u"/tmp/a.jpg"_s, 10)}));
  click(u"share-action-task"_s);
  serverIdArrives(42);
  settle();
  EXPECT_FALSE(shownToast().isEmpty());
  tapToastAction();
  EXPECT_EQ(topLocation(), u"/tasks/42"_s);
}

TEST_F(ShareDispatcherScreenTest, PickedChatOpensWithTheTextAndFiles) {
  open(payloadOf({RawShareEntry::text(u"Hello"_s), RawShareEntry::file(u"/tmp/a.jpg"_s, 10)}));
  click(u"share-action-chat"_s);
  ASSERT_EQ(ports_.openedChats.size(), 1);
  EXPECT_EQ(ports_.openedChats[0].chat.chatId, 5);
  EXPECT_EQ(ports_.openedChats[0].composerText, u"Hello"_s);
  EXPECT_EQ(ports_.openedChats[0].filePaths, QStringList{u"/tmp/a.jpg"_s});
  EXPECT_FALSE(intake().has_value());
}

TEST_F(ShareDispatcherScreenTest, OversizedFileBlocksBothActions) {
  open(payloadOf({RawShareEntry::file(u"/tmp/huge.mov"_s, kDefaultMaxSharedFileBytes + 1)}));
  EXPECT_TRUE(shown(u"share-oversize-blocked"_s));
  click(u"share-action-task"_s);
  click(u"share-action-chat"_s);
  EXPECT_FALSE(ports_.sheet.has_value());
  EXPECT_TRUE(ports_.openedChats.isEmpty());
}

TEST_F(ShareDispatcherScreenTest, WithoutAWorkspaceOnlyTheCardShowsAndGotItCloses) {
  open(payloadOf({RawShareEntry::text(u"Hi"_s)}), AuthState::authenticatedNoWorkspace());
  EXPECT_TRUE(shown(u"share-no-workspace"_s));
  EXPECT_FALSE(shown(u"share-action-chat"_s));
  EXPECT_FALSE(shown(u"share-action-task"_s));
  click(u"share-no-workspace-ok"_s);
  EXPECT_TRUE(screen_->isDismissed());
  EXPECT_EQ(topLocation(), u"/home"_s);
}

TEST_F(ShareDispatcherScreenTest, SheetFitsInBothThemesLanguagesAndWidths) {
  struct Look {
    const char* language;
    bool dark;
    QSize size;
    bool noWorkspace;
  };
  const std::vector<Look> looks = {
      {"en", false, QSize(1280, 800), false}, {"en", true, QSize(700, 800), false},
      {"ru", false, QSize(700, 800), false},  {"ru", true, QSize(1280, 800), false},
      {"en", true, QSize(1280, 800), true},   {"ru", false, QSize(700, 800), true},
  };
  for (const Look& look : looks) {
    setApplicationTheme(look.dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    open(payloadOf(
             {RawShareEntry::text(u"Choir practice moves to Thursday at 7 pm — please tell the others"_s),
              RawShareEntry::file(u"/tmp/plan.pdf"_s, 1536), RawShareEntry::file(u"/tmp/list.txt"_s, 2048)}),
         look.noWorkspace ? AuthState::authenticatedNoWorkspace() : AuthState::authenticated(u"1"_s), true,
         look.size, QLocale(QString::fromLatin1(look.language)));
    const QRect sheet = screen_->sheet()->geometry();
    EXPECT_GE(sheet.top(), 0) << look.language << " the sheet is taller than the window";
    EXPECT_LE(sheet.right(), screen_->width()) << look.language;
    for (const QString& key :
         {u"share-action-chat"_s, u"share-action-task"_s, u"share-footer"_s, u"share-no-workspace-ok"_s}) {
      QWidget* w = find(key);
      if (!w || !w->isVisible()) continue;
      const QRect inScreen(w->mapTo(screen_, QPoint(0, 0)), w->size());
      EXPECT_TRUE(sheet.contains(inScreen)) << look.language << " " << key.toStdString() << " clipped";
    }
    const QString name = QStringLiteral("/share_dispatcher_%1_%2_%3%4.png")
                             .arg(QString::fromLatin1(look.language), look.dark ? u"dark"_s : u"light"_s)
                             .arg(look.size.width())
                             .arg(look.noWorkspace ? u"_no_workspace"_s : QString());
    window_->grab().save(QCoreApplication::applicationDirPath() + name);
  }
  clearApplicationTheme();
  setApplicationTheme(HalvorenTheme::light());
}

TEST(ShareSheetDragTest, ReleaseDismissesBeyondTheDistanceOrAboveTheSpeed) {
  const struct {
    const char* name;
    double offset;
    double velocity;
    bool dismisses;
  } cases[] = {
      {"90 px, slow finger", 90, 50, false},
      {"96 px is not beyond", 96, 0, false},
      {"100 px", 100, 0, true},
      {"short fast flick", 30, 800, true},
      {"700 px/s is not above", 30, 700, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shareSheetReleaseDismisses(c.offset, c.velocity), c.dismisses) << c.name;
}

TEST(ShareSheetDragTest, AFingerThatRestsBeforeLettingGoHasNoSpeed) {
  const struct {
    const char* name;
    double to;
    foundation::Duration moveTook;
    foundation::Duration restBeforeRelease;
    bool dismisses;
  } cases[] = {
      {"released at 90 px after a slow drag", 90, 1000ms, 0ms, false},
      {"released at 100 px after a slow drag", 100, 1000ms, 0ms, true},
      {"a fast 60 px flick", 60, 50ms, 0ms, true},
      {"a fast 60 px drag, held, then released", 60, 50ms, 300ms, false},
      {"dragged upwards stays in place", -200, 50ms, 0ms, false},
  };
  for (const auto& c : cases) {
    ShareSheetDrag drag;
    drag.press(500, 0ms);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) drag.move(500 + c.to * i / steps, c.moveTook * i / steps);
    EXPECT_GE(drag.offset(), 0) << c.name;
    EXPECT_EQ(drag.release(c.moveTook + c.restBeforeRelease), c.dismisses) << c.name;
  }
}

TEST_F(ShareDispatcherScreenTest, DraggingTheSheetDismissesAt100PxAndPutsItBackAt90) {
  open(payloadOf({RawShareEntry::text(u"Drag me"_s)}));
  const int restingTop = screen_->sheet()->y();
  screen_->dragPress(400);
  for (int y = 410; y <= 490; y += 10) {
    clock_.advance(100ms);
    screen_->dragMove(y);
  }
  EXPECT_EQ(screen_->sheet()->y(), restingTop + 90);
  clock_.advance(100ms);
  screen_->dragRelease();
  EXPECT_FALSE(screen_->isDismissed());
  EXPECT_EQ(screen_->sheet()->y(), restingTop);

  screen_->dragPress(400);
  for (int y = 410; y <= 500; y += 10) {
    clock_.advance(100ms);
    screen_->dragMove(y);
  }
  screen_->dragRelease();
  settle();
  EXPECT_TRUE(screen_->isDismissed());
  EXPECT_EQ(topLocation(), u"/home"_s);
}

}  // namespace
}  // namespace halvoren
