// ctest-label: realtime (loopback sockets and servers, on real time)
// A message the server kept but answered with a failure, as the member meets it in the signed-in client over
// the local backend: the message reaches the chat over the realtime link while the send's answer is still on
// its way, the answer is a 500, and the member retries. The retry's answer (the kept message, found again by
// its idempotency key) shows the bubble sent there and then, once, with nothing left in the outbox.
#include "app/main/signed_in_chat_screen_testing.h"

#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendFault;
using testing::TestBackend;

constexpr qint64 kKeptSendChat = TestBackend::demoPersonalChatId;

class SignedInSendKeptTest : public SignedInChatScreenTest {
 protected:
  // The bubbles of the member's own that read `text`.
  static QList<ChatMessage> bubblesOf(ChatScreen& screen, const QString& text) {
    QList<ChatMessage> found;
    for (const ChatMessage& m : screen.messageList()->model().messages()) {
      const auto* body = std::get_if<TextContent>(&m.content);
      if (m.isMine && body && body->text == text) found.append(m);
    }
    return found;
  }

  // The delivery glyph painted beside the time of the bubble of `localId`, as a member reads it: "a clock",
  // "one tick", "two ticks", "an alert", or what was drawn there when it is none of those.
  static QString glyphOf(ChatScreen& screen, const QString& localId) {
    VirtualListView* view = screen.messageList()->view();
    const QString key = u"msg-"_s + localId;
    const std::optional<int> index = screen.messageList()->model().indexOfKey(key);
    if (!index || !view->ensureVisible(key)) return u"(no row)"_s;
    const QRectF box = view->rowRect(key).value_or(QRectF());
    PaintedTexts texts(view->viewport()->size());
    {
      QPainter painter(&texts);
      screen.messageList()->model().paint(*index, painter, ListRowPaint{box, view, std::nullopt});
    }
    // The meta row ends the bubble: its time (which may come in several runs), then the glyph, 14 px square,
    // on the time's line.
    const QRegularExpression timePart(u"^[0-9:]+$"_s);
    const auto bare = [](QString text) {
      text.removeIf(
          [](QChar c) { return (c >= u'\u2066' && c <= u'\u2069') || c == u'\u200e' || c == u'\u200f'; });
      return text;
    };
    std::optional<double> baseline;
    for (const PaintedTexts::Run& run : texts.runs()) {
      if (timePart.match(bare(run.text)).hasMatch()) baseline = run.position.y();
    }
    if (!baseline) return u"(no time among: %1)"_s.arg(texts.shownLines().join(u" | "_s));
    double right = 0;
    double ascent = 0;
    for (const PaintedTexts::Run& run : texts.runs()) {
      if (std::abs(run.position.y() - *baseline) > 0.5 || !timePart.match(bare(run.text)).hasMatch())
        continue;
      const QFontMetricsF metrics(run.font);
      right = std::max(right, run.position.x() + metrics.horizontalAdvance(run.text));
      ascent = metrics.ascent();
    }
    const double middle = *baseline - ascent / 2;
    const QRectF glyphBox(right, middle - 10, 24, 20);
    // The alert is a glyph of the icon font, drawn as a glyph run: it carries no text, nor the place it was
    // drawn at; nothing else in a text bubble is.
    const auto icons = std::count_if(texts.runs().cbegin(), texts.runs().cend(),
                                     [](const PaintedTexts::Run& run) { return run.text.isEmpty(); });
    int ticks = 0;
    int rings = 0;
    int hands = 0;
    for (const PaintedTexts::Outline& outline : texts.outlines()) {
      const QRectF bounds = outline.path.boundingRect();
      if (!glyphBox.contains(bounds.center()) || bounds.width() > 15 || bounds.height() > 15) continue;
      if (outline.closed) {
        ++rings;
      } else if (outline.path.elementCount() == 2) {
        ++hands;
      } else {
        ++ticks;
      }
    }
    if (rings == 1 && hands == 2 && ticks == 0) return u"a clock"_s;
    if (rings == 0 && hands == 0 && ticks == 1) return u"one tick"_s;
    if (rings == 0 && hands == 0 && ticks == 2) return u"two ticks"_s;
    if (rings == 0 && hands == 0 && ticks == 0 && icons > 0) return u"an alert"_s;
    return u"%1 rings, %2 lines, %3 strokes and %4 icons"_s.arg(rings).arg(hands).arg(ticks).arg(icons);
  }

  // The glyph of the one bubble that reads `text`, once it is `wanted`; what it was when it never is.
  static QString glyphOnceItIs(ChatScreen& screen, const QString& text, const QString& wanted) {
    QString glyph;
    spinUntil(
        [&] {
          const QList<ChatMessage> bubbles = bubblesOf(screen, text);
          if (bubbles.size() == 1) {
            glyph = glyphOf(screen, bubbles.first().localId);
          } else {
            QStringList each;
            for (const ChatMessage& m : bubbles)
              each.append(u"%1 (%2, %3)"_s.arg(m.localId, m.id ? QString::number(*m.id) : u"no id"_s,
                                               glyphOf(screen, m.localId)));
            glyph = u"%1 bubbles: %2"_s.arg(bubbles.size()).arg(each.join(u", "_s));
          }
          return glyph == wanted;
        },
        20s);
    return glyph;
  }

  int sendsReceived() {
    return int(client_.backend()
                   .inspect(u"requests POST /api/v1/chats/%1/messages"_s.arg(kKeptSendChat))
                   ->get<int>());
  }
};

TEST_F(SignedInSendKeptTest, ARetryOfASendTheServerKeptShowsTheBubbleSentAsItsAnswerLands) {
  auto screen = openChat(kKeptSendChat);
  // The chat is live once a message of the other member's comes in over the realtime link.
  ASSERT_TRUE(spinUntil([&] { return !screen->messageList()->model().messages().isEmpty(); }, 20s));
  const std::optional<qint64> hers =
      client_.backend().postChatMessage(kKeptSendChat, TestBackend::demoSecondUserId, u"Are you there?"_s);
  ASSERT_TRUE(hers);
  ASSERT_TRUE(spinUntil(
      [&] { return screen->messageList()->model().indexOfKey(u"msg-srv-%1"_s.arg(*hers)).has_value(); }, 20s))
      << "the chat never heard of the other member's message";
  // The server keeps the message and tells the chat of it, and its answer, held meanwhile, is a 500.
  client_.backend().setFault(
      u"POST"_s, u"/api/v1/chats/%1/messages"_s.arg(kKeptSendChat),
      BackendFault{
          .status = 500, .code = u"SERVER.INTERNAL"_s, .delay = 60s, .afterChange = true, .times = 1});
  const QString text = u"Kept by the server, answered with a failure"_s;
  auto* field = screen->findChild<QWidget*>(u"composer-field"_s);
  ASSERT_NE(field, nullptr);
  KitTextInput* input = field->findChild<KitTextInput*>();
  ASSERT_NE(input, nullptr);
  input->editor()->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(input->editor(), text);
  QTest::keyClick(input->editor(), Qt::Key_Return);

  EXPECT_EQ(glyphOnceItIs(*screen, text, u"one tick"_s), u"one tick"_s)
      << "the realtime copy did not confirm the bubble while the answer was held";
  client_.backendClock().advance(60s);
  ASSERT_EQ(glyphOnceItIs(*screen, text, u"an alert"_s), u"an alert"_s) << "the 500 did not fail the bubble";

  // The member retries with a press on the failed bubble, held as a hand holds it.
  const QString localId = bubblesOf(*screen, text).first().localId;
  VirtualListView* view = screen->messageList()->view();
  ASSERT_TRUE(view->ensureVisible(u"msg-"_s + localId));
  const QRectF row = view->rowRect(u"msg-"_s + localId).value_or(QRectF());
  std::optional<QPoint> retry;
  const std::optional<int> index = screen->messageList()->model().indexOfKey(u"msg-"_s + localId);
  for (int x = int(row.right()) - 2; x > row.left() && !retry; x -= 4) {
    const QPointF inRow(x - row.left(), row.height() / 2);
    if (screen->messageList()->model().hitTest(*index, inRow, row.width(), view) == u"retry"_s)
      retry = QPoint(x, int(row.center().y()));
  }
  ASSERT_TRUE(retry) << "no part of the failed bubble retries";
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, *retry);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, *retry, 150);

  // As soon as the retry's answer has landed and the outbox has let the message go, before anything else
  // could fetch the chat again.
  auto outbox = client_.container().read(messageOutboxProvider);
  ASSERT_TRUE(spinUntil(
      [&] {
        return sendsReceived() == 2 && client_.idle() &&
               runTask(outbox->pendingForChat(kKeptSendChat)).isEmpty();
      },
      20s))
      << "the retry never reached the server (" << sendsReceived()
      << " sends), or the outbox kept the message";
  const QList<ChatMessage> bubbles = bubblesOf(*screen, text);
  ASSERT_EQ(bubbles.size(), 1) << "the chat shows the message more than once, or not at all";
  EXPECT_EQ(glyphOf(*screen, bubbles.first().localId), u"one tick"_s)
      << "after the retry's answer the bubble still shows its earlier state";
  EXPECT_EQ(bubbles.first().status, MessageDeliveryStatus::sent);

  int kept = 0;
  const std::optional<foundation::Json> stored =
      client_.backend().inspect(u"messages %1"_s.arg(kKeptSendChat));
  for (const foundation::Json& m : *stored)
    if (QString::fromStdString(m.value("content", std::string())) == text) ++kept;
  EXPECT_EQ(kept, 1) << "the server kept the message " << kept << " times";
}

}  // namespace
}  // namespace halvoren
