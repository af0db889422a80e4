// ctest-label: realtime (loopback sockets and servers, on real time)
// The people on a message as the signed-in client paints them over the local backend: a mention of someone
// who has left the chat still shows her name and opens her profile.
#include "app/main/signed_in_chat_screen_testing.h"

#include "app/core/navigation/app_router.h"
#include "app/core/people/contact.h"
#include "app/features/contacts/domain/person_ref.h"

#include "halvoren_api/api/chat_participant_api.h"

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::TestBackend;

constexpr qint64 kMaria = TestBackend::demoSecondUserId;
constexpr qint64 kJohn = 103;

class SignedInMessagePeopleTest : public SignedInChatScreenTest {
 protected:
  // The row of `message` once its painting satisfies `done`; null, with a failure that says how it was last
  // painted, when it never does.
  std::unique_ptr<PaintedTexts> paintedWhen(ChatScreen& screen, qint64 message,
                                            const std::function<bool(const PaintedTexts&)>& done) {
    std::unique_ptr<PaintedTexts> row;
    if (spinUntil([&] { return (row = paintedRow(screen, message)) && done(*row); }, 20s)) return row;
    ADD_FAILURE() << "the message was painted as: " << (row ? describe(*row) : std::string("(no row)"));
    return nullptr;
  }
};

// John named Maria in the Worship team chat; she has left it since. The chat still paints her name where
// "@maria" was typed, and a click on it opens her profile.
TEST_F(SignedInMessagePeopleTest, AMentionOfSomeoneWhoLeftTheChatShowsHerNameAndOpensHer) {
  const qint64 chat = TestBackend::demoGroupChatId;
  const std::optional<qint64> mentioning =
      client_.backend().postChatMessage(chat, kJohn, u"Ask @maria about the rota"_s);
  ASSERT_TRUE(mentioning.has_value());
  runTask(api::ChatParticipantApi(client_.session().client).removeChatParticipant(chat, kMaria));

  auto screen = openChat(chat);
  const QString maria = u"Мария Иванова"_s;
  const auto namesHer = [&](const PaintedTexts& row) { return shownText(row).contains(u"@"_s + maria); };
  std::unique_ptr<PaintedTexts> row = paintedWhen(*screen, *mentioning, namesHer);
  ASSERT_TRUE(row);

  auto router = client_.container().read(appRouterProvider);
  const QString before = router->location();
  const std::optional<PaintedTexts::Run> at = runWith(*row, u"Мария"_s);
  ASSERT_TRUE(at.has_value());
  QTest::mouseClick(screen->messageList()->view()->viewport(), Qt::LeftButton, {},
                    (at->position + QPointF(6, -4)).toPoint());
  ASSERT_TRUE(spinUntil([&] { return router->location() != before; }, 10s))
      << "nothing opened from the mention of someone who left; the router stayed on " << before.toStdString();
  const std::any extra = router->pages().last().state.extra;
  std::optional<qint64> opened;
  if (const auto* person = std::any_cast<std::shared_ptr<const PersonRef>>(&extra); person && *person)
    opened = (*person)->userId;
  if (const auto* contact = std::any_cast<std::shared_ptr<const Contact>>(&extra); contact && *contact)
    opened = (*contact)->userId;
  EXPECT_EQ(opened, kMaria) << "opened " << router->location().toStdString();
}

}  // namespace
}  // namespace halvoren
