// ctest-label: realtime (loopback sockets and servers, on real time)
// The people on a message as the signed-in client paints them over the local backend: a group's reaction
// pills show the faces of who reacted, a personal chat's and an incompletely listed reaction's show the count;
// a poll's results show each option's voters between its text and its percentage; a mention of someone who
// has left the chat still shows her name and opens her profile.
#include "app/main/signed_in_chat_screen_testing.h"

#include "app/core/navigation/app_router.h"
#include "app/core/people/contact.h"
#include "app/features/contacts/domain/person_ref.h"

#include "halvoren_api/api/chat_participant_api.h"
#include "halvoren_api/api/message_api.h"

#include <QtTest/QTest>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::TestBackend;

constexpr qint64 kMaria = TestBackend::demoSecondUserId;
constexpr qint64 kJohn = 103;
constexpr qint64 kPetr = 104;

QString phoneOf(qint64 userId) {
  if (userId == kMaria) return TestBackend::demoSecondPhone();
  return u"+7999000000"_s + QString::number(userId - 100);
}

class SignedInMessagePeopleTest : public SignedInChatScreenTest {
 protected:
  // The client of `userId` (the member, or another as their own client would be).
  std::shared_ptr<foundation::HttpClient> clientOf(qint64 userId) {
    if (userId == client_.session().userId) return client_.session().client;
    auto& session = others_[userId];
    if (!session.client)
      session = testing::signInToBackend(client_.backend(), client_.clock(), phoneOf(userId));
    return session.client;
  }

  // The row of `message` once its painting satisfies `done`; null, with a failure that says how it was last
  // painted, when it never does.
  std::unique_ptr<PaintedTexts> paintedWhen(ChatScreen& screen, qint64 message,
                                            const std::function<bool(const PaintedTexts&)>& done) {
    std::unique_ptr<PaintedTexts> row;
    if (spinUntil([&] { return (row = paintedRow(screen, message)) && done(*row); }, 20s)) return row;
    ADD_FAILURE() << "the message was painted as: " << (row ? describe(*row) : std::string("(no row)"));
    return nullptr;
  }

  // The runs on the line of `anchor` that start within `reach` to its right.
  static QList<PaintedTexts::Run> runsBeside(const PaintedTexts& texts, const PaintedTexts::Run& anchor,
                                             double reach) {
    QList<PaintedTexts::Run> beside;
    for (const PaintedTexts::Run& run : texts.runs()) {
      const double dx = run.position.x() - anchor.position.x();
      if (std::abs(run.position.y() - anchor.position.y()) < 12 && dx > 0 && dx < reach) beside.append(run);
    }
    return beside;
  }

  // The runs of one capital letter among `runs`: the faces' letters.
  static QList<PaintedTexts::Run> lettersOf(const QList<PaintedTexts::Run>& runs) {
    QList<PaintedTexts::Run> letters;
    for (const PaintedTexts::Run& run : runs) {
      if (run.text.size() == 1 && run.text[0].isLetter() && run.text[0].isUpper()) letters.append(run);
    }
    return letters;
  }

  static QStringList textsOf(const QList<PaintedTexts::Run>& runs) {
    QStringList texts;
    for (const PaintedTexts::Run& run : runs) texts.append(run.text);
    texts.sort();
    return texts;
  }

  QHash<qint64, testing::BackendSession> others_;
};

// What a reaction pill holds beside its emoji: the faces of who reacted in a group whose server lists them
// all, else the number.
TEST_F(SignedInMessagePeopleTest, AReactionPillShowsItsReactorsFacesInAGroupElseItsCount) {
  struct Case {
    const char* what;
    qint64 chat;
    QList<qint64> reactors;
    QStringList faces;  // the letters painted in the pill, sorted
    QString count;      // the number painted in the pill, or empty
  };
  const qint64 member = client_.session().userId;
  const QList<Case> cases{
      {"a group message with two known reactors",
       TestBackend::demoGroupChatId,
       {kMaria, kPetr},
       {u"М"_s, u"П"_s},
       QString()},
      {"a group message whose server lists three of its four reactors",
       TestBackend::demoGroupChatId,
       {member, kMaria, kJohn, kPetr},
       {},
       u"4"_s},
      {"a personal chat's message with both its people's reactions",
       TestBackend::demoPersonalChatId,
       {member, kMaria},
       {},
       u"2"_s},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 sender = c.chat == TestBackend::demoGroupChatId ? kJohn : kMaria;
    const std::optional<qint64> message =
        client_.backend().postChatMessage(c.chat, sender, u"Who brings the stand? %1"_s.arg(++n));
    ASSERT_TRUE(message.has_value());
    for (qint64 reactor : c.reactors)
      runTask(api::MessageApi(clientOf(reactor)).addReaction(c.chat, *message, {.emoji = u"👍"_s}));

    auto screen = openChat(c.chat);
    // The reactions reach the client one by one over the realtime link: wait until the pill holds all of
    // them, as its number or as its faces, before reading which of the two it shows.
    const qsizetype all = c.reactors.size();
    const auto reacted = [all](const PaintedTexts& row) {
      const std::optional<PaintedTexts::Run> emoji = runWith(row, u"👍"_s);
      if (!emoji) return false;
      const QList<PaintedTexts::Run> pill = runsBeside(row, *emoji, 80);
      const bool counted = std::any_of(pill.begin(), pill.end(), [all](const PaintedTexts::Run& run) {
        return run.text == QString::number(all);
      });
      return counted || lettersOf(pill).size() == std::min<qsizetype>(all, 3);
    };
    const std::unique_ptr<PaintedTexts> row = paintedWhen(*screen, *message, reacted);
    ASSERT_TRUE(row);
    const std::optional<PaintedTexts::Run> emoji = runWith(*row, u"👍"_s);
    ASSERT_TRUE(emoji.has_value());
    // Within the pill: the emoji's width, then at most three faces or a number.
    const QList<PaintedTexts::Run> inPill = runsBeside(*row, *emoji, 80);
    EXPECT_EQ(textsOf(lettersOf(inPill)), c.faces) << "the pill reads: " << describe(*row);
    QStringList numbers;
    for (const PaintedTexts::Run& run : inPill) {
      bool isNumber = false;
      run.text.toInt(&isNumber);
      if (isNumber) numbers.append(run.text);
    }
    EXPECT_EQ(numbers, c.count.isEmpty() ? QStringList() : QStringList{c.count})
        << "the pill reads: " << describe(*row);
  }
}

// Once the member has voted in the Worship team's poll, each result row shows the face of its voter between
// its text and its percentage.
TEST_F(SignedInMessagePeopleTest, APollsResultsShowEachOptionsVotersBesideItsPercentage) {
  const qint64 chat = TestBackend::demoGroupChatId;
  // Kept in a variable: a loop over a member of the call's reply would outlive the reply.
  const QList<api::MessageResponse> newest =
      runTask(api::MessageApi(client_.session().client).getMessageHistory(chat)).data.value().data;
  std::optional<api::MessageResponse> poll;
  for (const api::MessageResponse& m : newest) {
    if (m.poll) poll = m;
  }
  ASSERT_TRUE(poll.has_value()) << "the Worship team's newest messages hold its poll";

  // The member votes for the last option, as from another of their devices.
  const qint64 stillMySoul = poll->poll->options.value(2).optionId;
  runTask(api::MessageApi(client_.session().client)
              .votePoll(chat, poll->id, api::VotePollRequest{{stillMySoul}}));

  auto screen = openChat(chat);
  std::unique_ptr<PaintedTexts> row;
  const auto results = [](const PaintedTexts& row) { return row.joined().contains(u"Results"_s); };
  row = paintedWhen(*screen, poll->id, [&](const PaintedTexts& r) {
    const std::optional<PaintedTexts::Run> text = runWith(r, u"Soul"_s);
    return results(r) && text && !lettersOf(runsBeside(r, *text, 300)).isEmpty();
  });
  ASSERT_TRUE(row);
  // Each option: its text (found by its last word), the letter of its one voter, then its percentage, on one
  // line.
  const QList<std::pair<QString, QString>> voters{
      {u"Grace"_s, u"J"_s}, {u"пою"_s, u"М"_s}, {u"Soul"_s, u"D"_s}};
  for (const auto& [option, letter] : voters) {
    SCOPED_TRACE(option.toStdString());
    const std::optional<PaintedTexts::Run> text = runWith(*row, option);
    ASSERT_TRUE(text.has_value()) << describe(*row);
    const QList<PaintedTexts::Run> faces = lettersOf(runsBeside(*row, *text, 300));
    ASSERT_EQ(textsOf(faces), QStringList{letter}) << "the results read: " << describe(*row);
    // The percentage: what follows the face on its line.
    std::optional<PaintedTexts::Run> percent;
    for (const PaintedTexts::Run& run : runsBeside(*row, faces.first(), 300)) percent = run;
    EXPECT_TRUE(percent.has_value()) << "no percentage after the face beside " << option.toStdString();
  }
}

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
