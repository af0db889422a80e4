// ctest-label: realtime (the local database answers from its own thread)
// What a chat left at its newest message keeps as messages come, seen through the screen: a tall view stays
// filled after the older pages go, and a chat covered by the media viewer keeps every page until it shows.
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/features/chat/application/conversation/chat_newest_bound.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"
#include "app/features/chat/presentation/screen/chat_screen_history_test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

// The first line of `image` from `from` down that holds a run of at least `run` pixels of a bubble's fill;
// none when no line does.
std::optional<int> firstBubbleLine(const QImage& image, int from, int run, const ChatPalette& palette) {
  const QRgb fills[] = {palette.incomingBubble.rgb(), palette.outgoingBubble.rgb()};
  for (int y = std::max(0, from); y < image.height(); ++y) {
    int length = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y) | 0xff000000u;
      length = pixel == fills[0] || pixel == fills[1] ? length + 1 : 0;
      if (length >= run) return y;
    }
  }
  return std::nullopt;
}

class ChatScreenNewestTest : public ChatScreenHistoryTest {};

// A window 3,150 px tall with one-line messages: fifty of them fill some 2,000 px.
TEST_F(ChatScreenNewestTest, ATallViewAtTheNewestIsStillFilledAfterTheOlderPagesGo) {
  served->newest = 600;
  served->lineKinds = 1;
  window_.resize(700, 3150);
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);

  // Messages come until the chat asks for its newest page again to cut at; the cut lands with no more.
  const int asked = served->newestAsked;
  qint64 id = 600;
  while (served->newestAsked == asked && id < 2000) arrive(++id);
  ASSERT_GT(served->newestAsked, asked) << "the bound never asked where to cut";
  const qsizetype before = loaded();
  for (int second = 0; second < 10; ++second) advance(kPageTime);
  ASSERT_LT(loaded(), before) << "the bound never cut";
  ASSERT_TRUE(view()->rowRect(u"msg-srv-"_s + QString::number(id)))
      << "the list is not at the newest message";
  ASSERT_EQ(view()->scrollOffset(), 0);

  // Painted: right under the top bar the view shows a bubble, not wallpaper.
  const QImage painted = screen_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int barBottom = int(screen_->listTopInset());
  const std::optional<int> line = firstBubbleLine(painted, barBottom, 60, ChatPalette::of(screen_));
  ASSERT_TRUE(line) << "no bubble painted below the top bar";
  EXPECT_LE(*line - barBottom, 80) << "the view shows " << *line - barBottom
                                   << " px of empty wallpaper above its oldest row (" << loaded()
                                   << " messages kept)";
}

// An opaque page over the chat (the media viewer) hides it while 300 messages come: what it had loaded stays
// for the viewer, and the older pages go once the chat shows again at its newest.
TEST_F(ChatScreenNewestTest, AChatUnderTheMediaViewerKeepsItsPagesUntilItShowsAgain) {
  served->newest = 600;
  show({.chatId = 1});
  advance(kPageTime);
  ASSERT_EQ(loaded(), kPage);
  ASSERT_EQ(view()->scrollOffset(), 0);

  screen_->hide();
  settleScreen();
  for (qint64 id = 601; id <= 900; ++id) arrive(id);
  advance(kPageTime);
  EXPECT_EQ(loaded(), kPage + 300) << "the chat under the viewer was cut to " << loaded() << " messages";

  screen_->show();
  settleScreen();
  advance(kPageTime);
  EXPECT_LE(loaded(), ChatNewestBound::kKeepAtMost) << "back at the newest, the chat kept every page";
  EXPECT_TRUE(view()->rowRect(u"msg-srv-900"_s)) << "the newest message is not on screen";
}

}  // namespace
}  // namespace halvoren::testing
