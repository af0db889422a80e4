// The chat screen over a long history served page by page (ids 1 to `served->newest`, 50 a page, each page a
// second on its way), with the member's wheel, the peer's arrivals and the row at the top of the view: the
// fixture of the tests of paging, refreshing and reading a long chat.
//
//   show({.chatId = 1});
//   advance(kPageTime);                     // the newest page lands
//   ASSERT_TRUE(wheelUntilAPageIsOut());    // the member wheels up until an older page is asked
//   arrive(1001);                           // the peer's message comes on the chat's channel
//
// Tests only. UI thread.
#pragma once

#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/jump_progress_pill.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <string>

namespace halvoren::testing {

constexpr qint64 kPage = 50;
// How long the server takes with each page: the list is scrolled on, and refreshed, while it is out.
constexpr std::chrono::seconds kPageTime{1};

// Texts of one to six lines, so that the rows' estimated heights are wrong in both directions.
inline std::string textOf(qint64 id, qint64 lineKinds = 6) {
  std::string text = "message " + std::to_string(id);
  for (qint64 line = 0; line < id % lineKinds; ++line) text += "\nline " + std::to_string(line);
  return text;
}

inline void wheelAt(VirtualListView& view) {
  const QPointF at = QRectF(view.viewport()->rect()).center();
  QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
}

inline void key(VirtualListView& view, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
}

inline void pressTheBarsHandle(VirtualListView& view) {
  QScrollBar* bar = view.verticalScrollBar();
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  const QRect handle =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  // Sent to the bar itself, as the wheel and the keys are to the list: the handle is pressed and pulled up.
  const auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  const QPointF grip = QRectF(handle).center();
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip - QPointF(0, 20), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip - QPointF(0, 20), Qt::NoButton);
}

// The chat's history on the server: ids 1 to `newest`, newest first, 50 a page; a page's cursor names the
// message it is older than. A page is cut when it is asked for, from the history as it is then.
struct ServedHistory {
  qint64 newest = 12000;
  qint64 everyNthMine = 3;  // every third message is the member's own; 0: all the peer's
  qint64 lineKinds = 6;     // texts of one to six lines; 1: all of one line
  bool refuseOlder = false;
  int newestAsked = 0;  // pages asked without a cursor
  int olderAsked = 0;
  QStringList cursors;  // of the older pages, in the order asked
};

class ChatScreenHistoryTest : public ChatScreenTestBase {
 protected:
  void SetUp() override {
    ChatScreenTestBase::SetUp();
    routes[kHistory] = [served = served](const foundation::TransportRequest& r) {
      const QString cursor = QUrlQuery(r.url).queryItemValue(QStringLiteral("cursor"));
      if (cursor.isEmpty()) {
        ++served->newestAsked;
      } else {
        ++served->olderAsked;
        served->cursors.append(cursor);
        if (served->refuseOlder) return refusal(500, "INTERNAL").withResponseDelay(kPageTime);
      }
      const qint64 below = cursor.isEmpty() ? served->newest + 1 : cursor.toLongLong();
      std::vector<foundation::Json> page;
      for (qint64 id = below - 1; id >= std::max<qint64>(1, below - kPage); --id) {
        foundation::Json m = msg(id, static_cast<int>(id),
                                 served->everyNthMine && id % served->everyNthMine == 0 ? kMe : kPeer);
        m["content"] = textOf(id, served->lineKinds);
        page.push_back(std::move(m));
      }
      const qint64 oldest = below - kPage;
      const bool more = oldest > 1;
      const std::string next = std::to_string(oldest);
      return foundation::FakeReply(ok(historyPage(page, more, more ? next.c_str() : nullptr)))
          .withResponseDelay(kPageTime);
    };
  }

  VirtualListView* view() const { return screen_->messageList()->view(); }
  QPlainTextEdit* composerEditor() const {
    ChatComposeBar* bar = screen_->composeBar();
    return bar ? bar->composer()->field()->input()->textEdit() : nullptr;
  }
  qsizetype loaded() { return stateOf({1, std::nullopt}).messages.size(); }

  // The message row nearest the top of the view, and where its lower edge stands.
  std::optional<std::pair<QString, double>> topMessage() {
    for (const QString& key : view()->visibleKeys()) {
      if (!key.startsWith(QStringLiteral("msg-"))) continue;
      if (const auto box = view()->rowRect(key)) return std::pair{key, box->bottom()};
    }
    return std::nullopt;
  }
  void wheelUp() {
    const QPointF at = QRectF(view()->viewport()->rect()).center();
    QWheelEvent wheel(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &wheel);
    settleScreen();
  }
  // Turns the wheel up until the list asks for an older page (which is then out); false when it never does.
  bool wheelUntilAPageIsOut() {
    const int asked = served->olderAsked;
    for (int step = 0; step < 2000; ++step) {
      wheelUp();
      if (served->olderAsked > asked) return true;
    }
    return false;
  }
  // Lets the pages out land (each takes a second), checking after each landing that the message at the top
  // of the view stands where it stood.
  void landPagesKeepingTheTopMessage(const std::string& what) {
    const auto before = topMessage();
    ASSERT_TRUE(before) << "no message in view before " << what;
    int asked = served->newestAsked + served->olderAsked;
    for (int second = 0; second < 30; ++second) {
      advance(kPageTime);
      const auto after = view()->rowRect(before->first);
      ASSERT_TRUE(after) << what << " moved " << before->first.toStdString() << " out of view";
      ASSERT_NEAR(after->bottom(), before->second, 0.5) << what << " moved " << before->first.toStdString();
      // A page that asked for the next one (closing a gap) is followed to the end.
      if (served->newestAsked + served->olderAsked == asked) return;
      asked = served->newestAsked + served->olderAsked;
    }
    FAIL() << what << ": pages never stopped coming";
  }

  // Lets the pages back to the first unread land, a second each, until the divider stands in view and the
  // progress pill is gone; false when it never does.
  bool landUntilTheUnreadDividerStands() {
    for (int second = 0; second < 200; ++second) {
      if (view()->rowRect(kUnreadDividerKey) && !screen_->messageList()->jumpProgressPill()->isVisible())
        return true;
      advance(kPageTime);
    }
    return false;
  }

  // Message `id` of the peer arrives on the chat's channel (and is in the server's history), a 30th of a
  // second after the one before.
  void arrive(qint64 id) {
    foundation::Json m = msg(id, static_cast<int>(id), kPeer);
    m["content"] = textOf(id, served->lineKinds);
    m["event"] = "message.created";
    served->newest = id;
    chatChannel.add(foundation::CentrifugoPublication::of(m));
    advance(std::chrono::milliseconds(33));
  }

  std::shared_ptr<ServedHistory> served = std::make_shared<ServedHistory>();
};

}  // namespace halvoren::testing
