// SignedInChatScreenTest: a fixture of the signed-in client (SignedInStart) that opens chat screens as the
// router builds them and reads their rows as the message list paints them, each text with its font, colour
// and place.
//
//   TEST_F(SignedInChatScreenTest, …) {
//     auto screen = openChat(TestBackend::demoGroupChatId);
//     std::unique_ptr<PaintedTexts> row = paintedRow(*screen, messageId);   // null until the list has it
//   }
//
// Real sockets and the real clock: tests wait on conditions (spinUntil) and carry the realtime ctest label.
// Tests only; UI thread.
#pragma once

#include "app/main/signed_in_start_test_support.h"

#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "foundation/testing/painted_texts.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

class SignedInChatScreenTest : public ::testing::Test {
 protected:
  using PaintedTexts = foundation::testing::PaintedTexts;

  explicit SignedInChatScreenTest(std::vector<foundation::Override> extra = {},
                                  std::function<void(testing::TestBackend&)> beforeStart = {})
      : client_(std::move(extra), testing::TestBackend::demoPhone(), std::move(beforeStart)) {}

  std::unique_ptr<ChatScreen> openChat(qint64 chatId) {
    ChatArgs args;
    args.chatId = chatId;
    auto screen = std::make_unique<ChatScreen>(client_.container(), std::move(args));
    screen->setLocale(QLocale(QStringLiteral("en")));
    screen->resize(800, 760);
    screen->show();
    return screen;
  }

  // The row of a message of the backend's, brought into view; none until the list has it.
  static std::optional<QRectF> shownRow(ChatScreen& screen, qint64 messageId) {
    VirtualListView* view = screen.messageList()->view();
    const QString key = QStringLiteral("msg-srv-%1").arg(messageId);
    if (!screen.messageList()->model().indexOfKey(key) || !view->ensureVisible(key)) return std::nullopt;
    return view->rowRect(key);
  }

  // The texts of the row as the list paints it where it stands, each with its font and colour.
  static std::unique_ptr<PaintedTexts> paintedRow(ChatScreen& screen, qint64 messageId) {
    const std::optional<QRectF> box = shownRow(screen, messageId);
    if (!box) return nullptr;
    VirtualListView* view = screen.messageList()->view();
    auto texts = std::make_unique<PaintedTexts>(view->viewport()->size());
    QPainter painter(texts.get());
    const std::optional<int> index =
        screen.messageList()->model().indexOfKey(QStringLiteral("msg-srv-%1").arg(messageId));
    screen.messageList()->model().paint(*index, painter, ListRowPaint{*box, view, std::nullopt});
    return texts;
  }

  // The row's lines as they read on screen.
  static QString shownText(const PaintedTexts& texts) {
    return texts.shownLines().join(QStringLiteral(" | "));
  }
  static std::string describe(const PaintedTexts& texts) { return shownText(texts).toStdString(); }
  // The first run that holds `part`; none when no run does.
  static std::optional<PaintedTexts::Run> runWith(const PaintedTexts& texts, const QString& part) {
    for (const PaintedTexts::Run& run : texts.runs()) {
      if (run.text.contains(part)) return run;
    }
    return std::nullopt;
  }

  testing::SignedInStart client_;
};

}  // namespace halvoren
