#include "app/features/chat/presentation/message_menus/message_action_dialogs.h"
#include "app/features/chat/presentation/message_menus/choice_row.h"
#include "app/features/chat/presentation/message_menus/pinned_messages_view.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ChooserTest : public ::testing::Test {
 protected:
  ChooserTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 800);
    window_.show();
  }
  ~ChooserTest() override {
    closeAll();
    clearApplicationTheme();
  }
  void speak(const char* language) { window_.setLocale(QLocale(QString::fromLatin1(language))); }
  template <typename T>
  T* find(const QString& key) {
    return foundation::testing::findKey<T>(window_, key);
  }
  void tap(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    clock_.flushMicrotasks();
  }
  void closeAll() {
    for (auto* route : window_.findChildren<ModalRoute*>()) route->close();
    clock_.flushMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(ChooserTest, DeleteIsTrueOnlyForDeleteCancelAndDismissalGiveFalse) {
  speak("en");
  foundation::SharedFuture<bool> deleted(showDeleteMessageDialog(&window_));
  auto* primary = find<PrimaryButton>(u"halvoren-dialog-primary"_s);
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->label(), u"Delete"_s);
  EXPECT_FALSE(primary->isDestructive());
  tap(primary);
  ASSERT_TRUE(deleted.isReady());
  EXPECT_TRUE(deleted.result());

  foundation::SharedFuture<bool> cancelled(showDeleteMessageDialog(&window_));
  tap(find<KitTextButton>(u"halvoren-dialog-secondary"_s));
  ASSERT_TRUE(cancelled.isReady());
  EXPECT_FALSE(cancelled.result());

  foundation::SharedFuture<bool> dismissed(showDeleteMessageDialog(&window_));
  closeAll();
  ASSERT_TRUE(dismissed.isReady());
  EXPECT_FALSE(dismissed.result());
}

TEST_F(ChooserTest, TheReportSheetOffersTheSixReasonsInOrderAndReturnsTheCode) {
  speak("ru");
  foundation::SharedFuture<std::optional<QString>> reason(showReportMessageSheet(&window_));
  auto* list = find<ChoiceList>(u"report-reasons"_s);
  ASSERT_NE(list, nullptr);
  QStringList labels;
  for (ChoiceRow* row : list->rows()) labels.append(row->title());
  EXPECT_EQ(labels, (QStringList{u"Спам"_s, u"Оскорбления или травля"_s, u"Насилие или угрозы"_s,
                                 u"Незаконный контент"_s, u"Порнография"_s, u"Другое"_s}));
  tap(find<ChoiceRow>(u"report-reason-OTHER"_s));
  ASSERT_TRUE(reason.isReady());
  EXPECT_EQ(reason.result(), u"OTHER"_s);

  foundation::SharedFuture<std::optional<QString>> none(showReportMessageSheet(&window_));
  closeAll();
  EXPECT_EQ(none.result(), std::nullopt);
  EXPECT_EQ(reportReasonLabel(lookupAppLocalizations(u"en"_s), u"ABUSE"_s), u"Harassment or bullying"_s);
  EXPECT_EQ(reportReasonLabel(lookupAppLocalizations(u"en"_s), u"SCAM"_s), u"SCAM"_s);
}

TEST_F(ChooserTest, PinScopeRowsReturnTheirScopeAndCancelReturnsNone) {
  speak("en");
  struct Case {
    PinScopeAction action;
    QString row;
    std::optional<PinScope> expected;
    QString allTitle;
    QString allSubtitle;
  };
  const QList<Case> cases{
      {PinScopeAction::pin, u"pin-scope-all"_s, PinScope::all, u"Pin for everyone"_s,
       u"Everyone in the chat will see it"_s},
      {PinScopeAction::pin, u"pin-scope-self"_s, PinScope::self, u"Pin for everyone"_s,
       u"Everyone in the chat will see it"_s},
      {PinScopeAction::unpin, u"pin-scope-self"_s, PinScope::self, u"Unpin for everyone"_s,
       u"It will disappear from everyone banner"_s},
      {PinScopeAction::unpin, u"pin-scope-cancel"_s, std::nullopt, u"Unpin for everyone"_s,
       u"It will disappear from everyone banner"_s},
  };
  for (const Case& c : cases) {
    foundation::SharedFuture<std::optional<PinScope>> scope(showPinScopeChoice(&window_, c.action));
    EXPECT_EQ(find<ChoiceRow>(u"pin-scope-all"_s)->title(), c.allTitle);
    EXPECT_EQ(find<ChoiceRow>(u"pin-scope-all"_s)->subtitle(), c.allSubtitle);
    EXPECT_EQ(find<ChoiceRow>(u"pin-scope-self"_s)->subtitle(), u"No one else will see this"_s);
    tap(find<ChoiceRow>(c.row));
    ASSERT_TRUE(scope.isReady()) << c.row.toStdString();
    EXPECT_EQ(scope.result(), c.expected) << c.row.toStdString();
    closeAll();
  }
}

PinnedMessage pin(qint64 id, PinScope scope = PinScope::all) {
  PinnedMessage p;
  p.messageId = id;
  p.preview = u"Message "_s + QString::number(id);
  p.scope = scope;
  p.sentAt = foundation::DateTime::local(2024, 3, int(id), 10, 0);
  return p;
}

TEST_F(ChooserTest, PinsAreListedNewestFirstWithDividersBelowTheFirst) {
  speak("en");
  QList<qint64> jumped;
  PinnedMessagesArgs args;
  args.onJump = [&](const PinnedMessage& p) { jumped.append(p.messageId); };
  args.authorOf = [](std::optional<qint64>) { return u"Anna"_s; };
  auto* view = new PinnedMessagesView(args, &window_);
  EXPECT_EQ(view->title(), u"Pinned messages"_s);
  EXPECT_NE(view->findChild<QWidget*>(u"pinned-empty"_s), nullptr);
  EXPECT_FALSE(view->findChild<KitTextButton*>(u"pinned-unpin-all"_s)->isVisibleTo(view));

  view->setPins({pin(5), pin(9), pin(7, PinScope::self)});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->title(), u"Pinned messages · 3"_s);
  EXPECT_TRUE(view->findChild<KitTextButton*>(u"pinned-unpin-all"_s)->isVisibleTo(view));
  QList<qint64> order;
  for (const PinnedMessage& p : pinnedMessagesShownOrder({pin(5), pin(9), pin(7)})) order.append(p.messageId);
  EXPECT_EQ(order, (QList<qint64>{9, 7, 5}));
  // The rows on screen follow the same order, top to bottom.
  const QWidget* r9 = view->findChild<QWidget*>(u"pinned-row-9"_s);
  const QWidget* r7 = view->findChild<QWidget*>(u"pinned-row-7"_s);
  const QWidget* r5 = view->findChild<QWidget*>(u"pinned-row-5"_s);
  ASSERT_TRUE(r9 && r7 && r5);
  view->resize(400, 600);
  view->show();
  QCoreApplication::processEvents();
  EXPECT_LT(r9->y(), r7->y());
  EXPECT_LT(r7->y(), r5->y());
  // Without the right to pin for everyone only the personal pin has an unpin button.
  EXPECT_EQ(view->findChild<QWidget*>(u"pinned-unpin-9"_s), nullptr);
  EXPECT_NE(view->findChild<QWidget*>(u"pinned-unpin-7"_s), nullptr);
  delete view;
}

TEST(PinnedMessagesRulesTest, UnpinRightsAndTheUnpinAllChoicesFollowScopeAndPermission) {
  EXPECT_TRUE(canUnpinPinnedMessage(pin(1, PinScope::self), false));
  EXPECT_FALSE(canUnpinPinnedMessage(pin(1, PinScope::all), false));
  EXPECT_TRUE(canUnpinPinnedMessage(pin(1, PinScope::all), true));
  struct Case {
    const char* name;
    QList<PinnedMessage> pins;
    bool canPinForAll;
    UnpinAllChoices expected;
  };
  const QList<Case> cases{
      {"both kinds, may pin for all", {pin(1), pin(2, PinScope::self)}, true, {true, true}},
      {"both kinds, may not", {pin(1), pin(2, PinScope::self)}, false, {false, true}},
      {"only personal, may pin for all", {pin(2, PinScope::self)}, true, {false, true}},
      {"only shared, may not", {pin(1)}, false, {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(unpinAllChoices(c.pins, c.canPinForAll), c.expected) << c.name;
}

}  // namespace
}  // namespace halvoren
