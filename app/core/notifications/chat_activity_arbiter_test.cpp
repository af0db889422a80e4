#include "app/core/notifications/chat_activity_arbiter.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kMe = 7;

ChatActivityEvent message(qint64 chatId, std::optional<qint64> messageId, qint64 sender = 99) {
  ChatActivityEvent event;
  event.chatId = chatId;
  event.preview = u"Hi"_s;
  event.lastMessageId = messageId;
  event.senderId = sender;
  event.senderName = u"Ann"_s;
  event.kind = u"MESSAGE"_s;
  return event;
}

ChatRowSummary row(qint64 chatId, bool muted = false) {
  return ChatRowSummary{.id = chatId,
                        .title = u"  Choir  "_s,
                        .avatarUrl = u"avatars/1/a.jpg"_s,
                        .avatarSeed = 5,
                        .unreadCount = 1,
                        .muted = muted,
                        .lastMessageId = 40};
}

QString reasonOf(const ChatActivityDecision& decision) {
  if (const auto* s = std::get_if<SuppressChatActivity>(&decision)) return s->reason;
  return u"surface"_s;
}

const GateContext kBackground{.foreground = false, .activeChatId = 3};
const GateContext kFrontOnChat3{.foreground = true, .activeChatId = 3};
const GateContext kFrontElsewhere{.foreground = true, .activeChatId = 8};

TEST(ChatActivityArbiterTest, TheFirstRuleThatAppliesDecides) {
  auto own = message(3, 41, kMe);
  own.kind = u"MENTION"_s;
  auto clear = message(3, 41);
  clear.kind = u"CLEAR"_s;
  auto system = message(3, 41);
  system.messageType = u"SYSTEM"_s;
  auto mention = message(3, 41);
  mention.kind = u"MENTION"_s;

  struct Case {
    const char* name;
    ChatActivityEvent event;
    std::optional<ChatRowSummary> row;
    GateContext gate;
    std::optional<qint64> lastSurfaced;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"clear", clear, row(3), kBackground, std::nullopt, u"clear"_s},
      {"own message, even a mention in a muted chat", own, row(3, true), kBackground, std::nullopt,
       u"ownEcho"_s},
      {"system message", system, row(3), kBackground, std::nullopt, u"systemMessage"_s},
      {"chat on screen and in front", message(3, 41), row(3), kFrontOnChat3, std::nullopt, u"viewing"_s},
      {"chat on top but client in the background", message(3, 41), row(3), kBackground, std::nullopt,
       u"surface"_s},
      {"muted chat", message(3, 41), row(3, true), kBackground, std::nullopt, u"muted"_s},
      {"mention passes a muted chat", mention, row(3, true), kBackground, std::nullopt, u"surface"_s},
      {"chat not in the loaded list counts as not muted", message(3, 41), std::nullopt, kBackground,
       std::nullopt, u"surface"_s},
      {"older id after a newer one", message(3, 40), row(3), kBackground, 41, u"alreadySurfaced"_s},
      {"same id again", message(3, 41), row(3), kBackground, 41, u"alreadySurfaced"_s},
      {"newer id", message(3, 42), row(3), kBackground, 41, u"surface"_s},
      {"no message id is announced every time", message(3, std::nullopt), row(3), kBackground, 41,
       u"surface"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reasonOf(decideChatActivity(c.event, c.row, kMe, c.gate, c.lastSurfaced, true)), c.expected)
        << c.name;
  }
}

TEST(ChatActivityArbiterTest, SurfaceIsABannerOnlyInFrontWithAKnownLifecycle) {
  auto surfaceOf = [](const GateContext& gate, bool known) {
    return std::get<SurfaceChatActivity>(
               decideChatActivity(message(3, 41), row(3), kMe, gate, std::nullopt, known))
        .surface;
  };
  EXPECT_EQ(surfaceOf(kFrontElsewhere, true), ChatActivitySurface::inAppBanner);
  EXPECT_EQ(surfaceOf(kFrontElsewhere, false), ChatActivitySurface::osNotification);
  EXPECT_EQ(surfaceOf(kBackground, true), ChatActivitySurface::osNotification);
}

TEST(ChatActivityArbiterTest, SurfacedActivityCarriesTheRowAndTheEvent) {
  const auto surfaced = std::get<SurfaceChatActivity>(
      decideChatActivity(message(3, 41), row(3), kMe, kBackground, std::nullopt, true));
  EXPECT_EQ(surfaced, (SurfaceChatActivity{.chatId = 3,
                                           .surface = ChatActivitySurface::osNotification,
                                           .preview = u"Hi"_s,
                                           .messageId = 41,
                                           .title = u"Choir"_s,
                                           .senderName = u"Ann"_s,
                                           .senderId = 99,
                                           .avatarUrl = u"avatars/1/a.jpg"_s,
                                           .avatarSeed = 5}));

  auto blankTitle = row(3);
  blankTitle.title = u"   "_s;
  EXPECT_EQ(std::get<SurfaceChatActivity>(
                decideChatActivity(message(3, 41), blankTitle, kMe, kBackground, std::nullopt, true))
                .title,
            std::nullopt);
  EXPECT_EQ(std::get<SurfaceChatActivity>(
                decideChatActivity(message(3, 41), std::nullopt, kMe, kBackground, std::nullopt, true))
                .title,
            std::nullopt);
}

// A file's name in the preview reads in the order it was written, in the banner and in the desktop's
// notification: each control of bidirectional text is drawn as the "_" Save names it with.
TEST(ChatActivityArbiterTest, APreviewReadsInTheOrderItWasWritten) {
  const char16_t controls[] = {0x202E, 0x202D, 0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  for (const char16_t c : controls) {
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    auto event = message(3, 41);
    event.preview = u"📎 photo"_s + QChar(c) + u"gpj.exe"_s;
    for (const GateContext& gate : {kBackground, kFrontElsewhere}) {
      const auto surfaced =
          std::get<SurfaceChatActivity>(decideChatActivity(event, row(3), kMe, gate, std::nullopt, true));
      EXPECT_EQ(composeChatActivityBody(surfaced, u"New message"_s),
                u"\u2068Ann\u2069: \u2068📎 photo_gpj.exe\u2069"_s);
    }
  }
}

// The sender and the preview are each a run of their own (namedLine), so that neither turns the other.
TEST(ChatActivityArbiterTest, BodyJoinsSenderAndPreviewOrFallsBack) {
  struct Case {
    std::optional<QString> sender;
    QString preview;
    QString expected;
  };
  const std::vector<Case> cases = {
      {u"Ann"_s, u"Hi"_s, u"\u2068Ann\u2069: \u2068Hi\u2069"_s},
      {u" Ann "_s, u"  Hi  "_s, u"\u2068Ann\u2069: \u2068Hi\u2069"_s},
      {u"Ann"_s, u""_s, u"\u2068Ann\u2069"_s},
      {std::nullopt, u"Hi"_s, u"\u2068Hi\u2069"_s},
      {u"  "_s, u" "_s, u"New message"_s},
      {std::nullopt, u""_s, u"New message"_s},
  };
  for (const auto& c : cases) {
    SurfaceChatActivity activity;
    activity.senderName = c.sender;
    activity.preview = c.preview;
    EXPECT_EQ(composeChatActivityBody(activity, u"New message"_s), c.expected);
  }
}

}  // namespace
}  // namespace halvoren
