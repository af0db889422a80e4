// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

using ChatScreenHistoryTest = ChatScreenTestBase;

constexpr qint64 kThread = 2000;
constexpr qint64 kPage = 50;
// How long the server takes with each page: the list is scrolled on while it is out.
constexpr std::chrono::seconds kPageTime{1};

// Texts of one to six lines, so that the rows' estimated heights are wrong in both directions.
std::string textOf(qint64 id) {
  std::string text = "message " + std::to_string(id);
  for (qint64 line = 0; line < id % 6; ++line) text += "\nline " + std::to_string(line);
  return text;
}

TEST_F(ChatScreenHistoryTest, OlderPagesLandingWhileTheWheelScrollsUpLeaveTheRowsOnScreenWhereTheyAre) {
  // The thread's pages, newest first; the cursor names the newest message the next page is older than.
  int asked = 0;
  routes[kHistory] = [&asked](const foundation::TransportRequest& r) {
    ++asked;
    const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
    const qint64 below = cursor.isEmpty() ? kThread + 1 : cursor.toLongLong();
    std::vector<foundation::Json> page;
    for (qint64 id = below - 1; id >= std::max<qint64>(1, below - kPage); --id) {
      foundation::Json m = msg(id, static_cast<int>(id), id % 3 == 0 ? kMe : kPeer);
      m["content"] = textOf(id);
      page.push_back(std::move(m));
    }
    const qint64 oldest = below - kPage;
    const bool more = oldest > 1;
    const std::string next = std::to_string(oldest);
    return foundation::FakeReply(ok(historyPage(page, more, more ? next.c_str() : nullptr)))
        .withResponseDelay(kPageTime);
  };
  ChatScreen* screen = show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(stateOf({1, std::nullopt}).messages.size(), kPage);
  int landed = asked;

  MessageList* list = screen->findChild<MessageList*>();
  ASSERT_NE(list, nullptr);
  VirtualListView* view = list->view();
  // The message row nearest the top of the view, and where its lower edge stands.
  const auto topMessage = [view]() -> std::optional<std::pair<QString, double>> {
    for (const QString& key : view->visibleKeys()) {
      if (!key.startsWith(u"msg-"_s)) continue;
      if (const auto box = view->rowRect(key)) return std::pair{key, box->bottom()};
    }
    return std::nullopt;
  };
  const QString oldestKey = u"msg-srv-1"_s;
  const auto wheelUp = [view] {
    const QPointF at = QRectF(view->viewport()->rect()).center();
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  };

  int landings = 0;
  for (int step = 0; step < 20000 && !view->rowRect(oldestKey); ++step) {
    wheelUp();
    settleScreen();
    if (asked == landed) continue;
    // A page is out: it lands with the list wherever the wheel left it.
    const auto before = topMessage();
    ASSERT_TRUE(before) << "no message in view at step " << step;
    advance(kPageTime);
    landed = asked;
    ++landings;
    // The message that was first in view stands where it stood (older ones may now fill the room above it
    // that the loading row took).
    const auto after = view->rowRect(before->first);
    ASSERT_TRUE(after) << "page " << landings << " moved " << before->first.toStdString() << " out of view";
    EXPECT_NEAR(after->bottom(), before->second, 0.5)
        << "page " << landings << " moved " << before->first.toStdString();
    if (HasFailure()) break;
  }
  EXPECT_TRUE(view->rowRect(oldestKey)) << "the oldest message was never reached";
  EXPECT_EQ(stateOf({1, std::nullopt}).messages.size(), kThread);
  EXPECT_EQ(landings, kThread / kPage - 1);
}

}  // namespace
}  // namespace halvoren::testing
