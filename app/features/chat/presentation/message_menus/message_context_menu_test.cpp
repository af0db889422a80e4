// ctest-label: realtime (the emoji catalogue loads on a worker thread)
#include "app/features/chat/presentation/message_menus/message_context_menu.h"
#include "app/features/chat/presentation/composer/recent_emojis.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/features/chat/presentation/message_menus/reaction_bar.h"

#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

MessageContextMenuOptions everyCallback(QStringList* log) {
  MessageContextMenuOptions o;
  const auto note = [log](const char* what) {
    return [log, what] { log->append(QString::fromLatin1(what)); };
  };
  o.canEdit = true;
  o.onBlockSender = note("block");
  o.onCopy = note("copy");
  o.onCopyFile = note("copyFile");
  o.onCopyPhoto = note("copyPhoto");
  o.onDelete = note("delete");
  o.onEdit = note("edit");
  o.onForward = note("forward");
  o.onPin = note("pin");
  o.onReply = note("reply");
  o.onReport = note("report");
  o.onRetractVote = note("retract");
  o.onShowInChat = note("showInChat");
  o.onShowReaders = note("readers");
  o.onUnpin = note("unpin");
  return o;
}

QStringList labelsOf(const QList<MessageContextAction>& actions) {
  QStringList out;
  for (const MessageContextAction& a : actions) out.append(a.label);
  return out;
}

TEST(MessageContextRowsTest, EveryCallbackGivesTenOrdinaryAndThreeDestructiveRowsInOrder) {
  QStringList log;
  const MessageContextRows rows = messageContextRows(everyCallback(&log), lookupAppLocalizations(u"en"_s));
  EXPECT_EQ(labelsOf(rows.actions),
            (QStringList{u"Retract vote"_s, u"Reply"_s, u"Copy"_s, u"Copy photo"_s, u"Copy file"_s,
                         u"Forward"_s, u"Read by"_s, u"Pin"_s, u"Edit"_s, u"Show in chat"_s}));
  EXPECT_EQ(labelsOf(rows.destructiveActions), (QStringList{u"Report"_s, u"Block user"_s, u"Delete"_s}));
  EXPECT_TRUE(rows.hasBothGroups());
  for (const MessageContextAction& a : rows.destructiveActions) EXPECT_TRUE(a.destructive);
  for (const MessageContextAction& a : rows.actions) a.onSelected();
  EXPECT_EQ(log, (QStringList{u"retract"_s, u"reply"_s, u"copy"_s, u"copyPhoto"_s, u"copyFile"_s,
                              u"forward"_s, u"readers"_s, u"pin"_s, u"edit"_s, u"showInChat"_s}));

  const MessageContextRows russian = messageContextRows(everyCallback(&log), lookupAppLocalizations(u"ru"_s));
  EXPECT_EQ(russian.actions[6].label, u"Прочитано"_s);
  EXPECT_EQ(russian.destructiveActions[1].label, u"Заблокировать пользователя"_s);
}

TEST(MessageContextRowsTest, PinEditAndGroupsFollowTheirConditions) {
  QStringList log;
  const auto strings = ChatMessageMenusStrings(lookupAppLocalizations(u"en"_s));
  struct Case {
    const char* name;
    std::function<void(MessageContextMenuOptions&)> change;
    QStringList ordinary;
    QStringList destructive;
  };
  const QList<Case> cases{
      {"pinned shows Unpin",
       [](MessageContextMenuOptions& o) {
         o.isPinned = true;
         o.onRetractVote = nullptr;
         o.onCopy = nullptr;
       },
       {u"Reply"_s, u"Copy photo"_s, u"Copy file"_s, u"Forward"_s, u"Read by"_s, u"Unpin"_s, u"Edit"_s,
        u"Show in chat"_s},
       {u"Report"_s, u"Block user"_s, u"Delete"_s}},
      {"pinned without onUnpin shows neither",
       [](MessageContextMenuOptions& o) {
         o = MessageContextMenuOptions{};
         o.isPinned = true;
         o.onPin = [] {};
         o.onReply = [] {};
       },
       {u"Reply"_s},
       {}},
      {"canEdit false hides Edit",
       [](MessageContextMenuOptions& o) {
         o = MessageContextMenuOptions{};
         o.onEdit = [] {};
         o.onForward = [] {};
       },
       {u"Forward"_s},
       {}},
      {"only destructive rows",
       [](MessageContextMenuOptions& o) {
         o = MessageContextMenuOptions{};
         o.onDelete = [] {};
       },
       {},
       {u"Delete"_s}},
  };
  for (const Case& c : cases) {
    MessageContextMenuOptions o = everyCallback(&log);
    c.change(o);
    const MessageContextRows rows = messageContextRows(o, strings);
    EXPECT_EQ(labelsOf(rows.actions), c.ordinary) << c.name;
    EXPECT_EQ(labelsOf(rows.destructiveActions), c.destructive) << c.name;
    EXPECT_EQ(rows.hasBothGroups(), !c.ordinary.isEmpty() && !c.destructive.isEmpty()) << c.name;
  }
}

class MessageContextMenuTest : public ::testing::Test {
 protected:
  MessageContextMenuTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.setLocale(QLocale(u"en"_s));
    window_.resize(400, 800);
    window_.show();
  }
  ~MessageContextMenuTest() override {
    for (auto* route : window_.findChildren<ModalRoute*>()) route->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clearApplicationTheme();
  }

  ModalRoute* open(MessageContextMenuOptions options, QStringList quick = {},
                   foundation::ProviderContainer* container = nullptr) {
    MessageContextMenuRequest r;
    r.container = container;
    r.anchor = QRect(window_.mapToGlobal(QPoint(40, 300)), QSize(200, 60));
    r.preview = new QWidget;
    r.options = std::move(options);
    route_ =
        openMessageContextMenu(&window_, std::move(r), quick.isEmpty() ? defaultQuickReactions() : quick);
    return route_;
  }
  MessageContextOverlay* page() const { return window_.findChild<MessageContextOverlay*>(); }
  bool routeClosed() const { return !route_ || route_->isClosed(); }

  foundation::FakeClock clock_;
  QWidget window_;
  QPointer<ModalRoute> route_;
};

TEST_F(MessageContextMenuTest, ARowClosesTheMenuBeforeItsActionRuns) {
  bool closedFirst = false;
  MessageContextMenuOptions o;
  o.onReply = [&] { closedFirst = routeClosed(); };
  o.onDelete = [] {};
  ASSERT_NE(open(o), nullptr);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->reactionBar(), nullptr);
  const QList<GlassMenuRow*> rows = page()->menu()->rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(page()->menu()->height(), 2 * 42 + 8 + 20);
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_TRUE(closedFirst);
}

// Whether `row` is painted with the keyboard's ring: the accent just inside its top edge, where a row draws
// nothing of its own.
bool showsRing(QWidget* row) {
  const QImage shot = row->grab().toImage();
  const QColor px = shot.pixelColor(QPoint(row->width() / 2, 1) * shot.devicePixelRatio());
  const QColor accent = colors(row).accent;
  return std::abs(px.red() - accent.red()) + std::abs(px.green() - accent.green()) +
             std::abs(px.blue() - accent.blue()) <
         60;
}

TEST_F(MessageContextMenuTest, TheKeyboardWalksTheRowsWithTheRowUnderItHighlighted) {
  QApplication::setActiveWindow(&window_);
  QStringList log;
  MessageContextMenuOptions o;
  o.onReply = [&] { log.append(u"reply"_s); };
  o.onForward = [&] { log.append(u"forward"_s); };
  o.onDelete = [&] { log.append(u"delete"_s); };
  QTest::keyClick(&window_, Qt::Key_Menu);  // the menu comes from the keyboard
  ASSERT_NE(open(o), nullptr);
  const QList<GlassMenuRow*> rows = page()->menu()->rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[0]->hasFocus()) << "opened from the keyboard, the first row has it";
  const struct {
    Qt::Key key;
    int then;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2},
               {Qt::Key_Home, 0}, {Qt::Key_End, 2},  {Qt::Key_Up, 1}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    for (int i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->hasFocus(), i == step.then) << "after key " << step.key << " row " << i;
      EXPECT_EQ(showsRing(rows[i]), i == step.then) << "after key " << step.key << " row " << i;
    }
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(routeClosed());
  EXPECT_EQ(log, (QStringList{u"forward"_s}));

  open(o);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(routeClosed()) << "Escape closes it wherever the focus is";
  EXPECT_EQ(log.size(), 1);
}

TEST_F(MessageContextMenuTest, OpenedByThePointerNoRowIsHighlightedUntilAnArrowPicksTheFirst) {
  QApplication::setActiveWindow(&window_);
  MessageContextMenuOptions o;
  o.onReply = [] {};
  o.onDelete = [] {};
  QTest::mouseClick(&window_, Qt::RightButton, {}, QPoint(50, 50));
  ASSERT_NE(open(o), nullptr);
  const QList<GlassMenuRow*> rows = page()->menu()->rows();
  for (GlassMenuRow* row : rows) EXPECT_FALSE(showsRing(row));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(rows[0]->hasFocus());
  EXPECT_TRUE(showsRing(rows[0]));
}

TEST_F(MessageContextMenuTest, AQuickEmojiClosesTheMenuThenReactsAndMarksTheUsersOwn) {
  QString reacted;
  bool closedFirst = false;
  MessageContextMenuOptions o;
  o.myReactions = {u"❤️"_s};
  o.onReact = [&](const QString& e) {
    reacted = e;
    closedFirst = routeClosed();
  };
  open(o);
  ReactionBar* bar = page()->reactionBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->buttons().size(), 6);
  EXPECT_FALSE(bar->buttons()[0]->isSelected());
  EXPECT_TRUE(bar->buttons()[1]->isSelected());
  // A reader hears each quick emoji with whether it is one of the member's own reactions.
  const QStringList heard = testing::toggleReadings(bar);
  ASSERT_EQ(heard.size(), 6) << heard.join(u" | "_s).toStdString();
  EXPECT_EQ(heard[0], bar->buttons()[0]->emoji() + u" (check box, off)"_s);
  EXPECT_EQ(heard[1], u"❤️ (check box, on)"_s);
  ASSERT_NE(page()->findChild<QWidget*>(u"reaction-more"_s), nullptr);
  QTest::mouseClick(bar->buttons()[1], Qt::LeftButton);
  EXPECT_EQ(reacted, u"❤️"_s);
  EXPECT_TRUE(closedFirst);
}

TEST_F(MessageContextMenuTest, MoreOpensThePickerWhosePickClosesTheMenuThenReacts) {
  auto recent = std::make_shared<MemoryRecentEmojiStore>();
  foundation::ProviderContainer container{std::vector<foundation::Override>{
      emojiCatalogLoaderProvider.overrideWithValue(
          EmojiCatalogLoader::withCatalog(std::make_shared<EmojiCatalog>(
              parseEmojiTestFile(u"# group: Activities\n1F389 ; fully-qualified # 🎉 E0.6 party popper"_s)))),
      recentEmojiStoreProvider.overrideWithValue(std::shared_ptr<RecentEmojiStore>(recent))}};
  QString reacted;
  bool closedFirst = false;
  MessageContextMenuOptions o;
  o.onReact = [&](const QString& e) {
    reacted = e;
    closedFirst = routeClosed();
  };
  open(o, {}, &container);
  auto* more = page()->findChild<TapTarget*>(u"reaction-more"_s);
  ASSERT_NE(more, nullptr);
  QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
  EmojiComposerPanel* panel = nullptr;
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        panel = window_.findChild<EmojiComposerPanel*>();
        return panel && panel->isReady();
      },
      std::chrono::seconds(10)));
  EXPECT_FALSE(routeClosed()) << "the menu waits under the sheet";
  panel->setQuery(u"party"_s);
  ASSERT_EQ(panel->shown().size(), 1);
  panel->choose(0);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return !reacted.isEmpty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(reacted, u"🎉"_s);
  EXPECT_TRUE(closedFirst);
  EXPECT_EQ(recent->current(), QStringList{u"🎉"_s}) << "counted once, by the picker";
  for (auto* route : window_.findChildren<ModalRoute*>()) route->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A right click's menu stands over the window as it is, without a dimmed backdrop: its panel hides what lies
// under it instead of mixing with it.
TEST_F(MessageContextMenuTest, AMenuAtThePointerHidesWhatLiesUnderIt) {
  auto* under = new QWidget(&window_);
  under->setAutoFillBackground(true);
  QPalette red = under->palette();
  red.setColor(QPalette::Window, Qt::red);
  under->setPalette(red);
  under->setGeometry(window_.rect());
  under->show();
  MessageContextRows rows;
  rows.actions.append({0xE3E6, u"Pin"_s, [] {}});
  route_ = openActionMenu(&window_, ActionMenuAnchor::pointer(window_.mapToGlobal(QPoint(20, 20))), rows,
                          u"chat-row-menu"_s);
  ASSERT_NE(route_, nullptr);
  clock_.advance(std::chrono::milliseconds(500));
  auto* menu = window_.findChild<GlassActionMenu*>(u"chat-row-menu"_s);
  ASSERT_NE(menu, nullptr);
  const QImage shot = window_.grab().toImage();
  // Inside the panel, above its row, where the panel alone paints.
  const QPoint probe = menu->mapTo(&window_, QPoint(menu->width() / 2, 2)) * shot.devicePixelRatio();
  EXPECT_EQ(shot.pixelColor(probe), colors(menu).surfaceOverlay) << "the window shows through the menu";
}

TEST_F(MessageContextMenuTest, TheBackdropClosesWithoutAnActionAndThePanelDoesNot) {
  int actions = 0;
  MessageContextMenuOptions o;
  o.onCopy = [&] { ++actions; };
  open(o);
  QTest::mouseClick(page(), Qt::LeftButton, {}, page()->menu()->geometry().center() + QPoint(0, 0));
  EXPECT_FALSE(routeClosed()) << "a press on the panel itself is not a backdrop tap";
  QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(390, 10));
  EXPECT_TRUE(routeClosed());
  EXPECT_EQ(actions, 0);
}

TEST_F(MessageContextMenuTest, ThePageFadesInOverTwoHundredTwentyMilliseconds) {
  MessageContextMenuOptions o;
  o.onCopy = [] {};
  open(o);
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(page()->graphicsEffect());
  ASSERT_NE(fade, nullptr);
  EXPECT_DOUBLE_EQ(fade->opacity(), 0);
  clock_.advance(std::chrono::milliseconds(110));
  EXPECT_GT(fade->opacity(), 0.5) << "ease-out: more than half way at half time";
  EXPECT_LT(fade->opacity(), 1);
  clock_.advance(std::chrono::milliseconds(110));
  EXPECT_EQ(page()->graphicsEffect(), nullptr);
}

TEST_F(MessageContextMenuTest, TheCompositionStandsWhereTheItemStoodWithTheBarAbove) {
  MessageContextMenuOptions o;
  o.onReact = [](const QString&) {};
  o.onCopy = [] {};
  open(o);
  EXPECT_EQ(page()->previewFrame()->geometry().top(), 300);
  EXPECT_EQ(page()->reactionBar()->geometry().top(), 300 - 54);
  EXPECT_EQ(page()->menu()->geometry().top(), 300 + 60 + 8);
  EXPECT_EQ(page()->menu()->geometry().left(), 16) << "incoming items align to the leading edge";
}

}  // namespace
}  // namespace halvoren
