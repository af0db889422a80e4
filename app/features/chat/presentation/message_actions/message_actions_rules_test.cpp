#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/presentation/message_actions/message_part_tap.h"
#include "app/features/chat/presentation/message_actions/message_row_choices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ChatMessage rowMessage(bool mine, MessageContent content = TextContent{u"hello"_s}) {
  ChatMessage m;
  m.id = 10;
  m.localId = u"srv-10"_s;
  m.chatId = 1;
  m.senderId = mine ? 7 : 8;
  m.isMine = mine;
  m.content = std::move(content);
  return m;
}

// What a choice set offers, as one line for the table: "react reply forward copy pin edit delete readers
// retract report block".
QString offered(const MessageRowChoices& c) {
  QStringList out;
  const auto add = [&out](bool on, const char* name) {
    if (on) out << QString::fromLatin1(name);
  };
  add(c.react, "react");
  add(c.actions.reply, "reply");
  add(c.actions.replyInComments, "comments");
  add(c.actions.forward, "forward");
  add(c.copyText.has_value(), "copy");
  add(c.actions.pin, "pin");
  add(c.actions.unpin, "unpin");
  add(c.actions.edit, "edit");
  add(c.actions.remove, "delete");
  add(c.showReaders, "readers");
  add(c.retractVote, "retract");
  add(c.report, "report");
  add(c.blockSender, "block");
  return out.join(u' ');
}

TEST(MessageRowChoicesTest, TheMenuFollowsTheMessageTheSenderAndTheChatsKind) {
  const MessageRowFacts group{.policy = {.canPostMessage = true}, .isGroup = true};
  const MessageRowFacts channel{
      .policy = {.isChannel = true, .canPostMessage = true}, .isGroup = true, .isChannel = true};
  const MessageRowFacts personal{.policy = {.canPostMessage = true}};
  PollContent votedPoll;
  votedPoll.question = u"Which day?"_s;
  votedPoll.myVotes = {2};
  PollContent closedPoll = votedPoll;
  closedPoll.closed = true;
  ChatMessage sending = rowMessage(true);
  sending.status = MessageDeliveryStatus::sending;
  ChatMessage failed = rowMessage(true);
  failed.status = MessageDeliveryStatus::failed;
  ChatMessage unsent = rowMessage(true);
  unsent.id.reset();
  ChatMessage blank = rowMessage(false, TextContent{u"  \n "_s});
  ChatMessage anonymous = rowMessage(false);
  anonymous.senderId.reset();
  MessageRowFacts pinned = group;
  pinned.isPinned = true;

  struct Case {
    const char* name;
    ChatMessage message;
    MessageRowFacts facts;
    QString offers;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"another member's text in a group", rowMessage(false), group,
       u"react reply forward copy pin report block"_s, true},
      {"an own text in a group", rowMessage(true), group,
       u"react reply forward copy pin edit delete readers"_s, true},
      {"an own post in a channel has no readers", rowMessage(true), channel,
       u"react reply forward copy pin edit delete"_s, true},
      {"an own text in a personal chat", rowMessage(true), personal,
       u"react reply forward copy pin edit delete"_s, true},
      {"a pinned message unpins", rowMessage(false), pinned, u"react reply forward copy unpin report block"_s,
       true},
      {"a blank text copies nothing", blank, group, u"react reply forward pin report block"_s, true},
      {"a sender without an id can be reported, not blocked", anonymous, group,
       u"react reply forward copy pin report"_s, true},
      {"another member's service notice", rowMessage(false, SystemContent{}), group, u""_s, false},
      {"an own poll with a vote can withdraw it", rowMessage(true, votedPoll), group,
       u"react reply forward copy pin delete readers retract"_s, true},
      {"a closed poll keeps its votes", rowMessage(true, closedPoll), group,
       u"react reply forward copy pin delete readers"_s, true},
      {"a message still going out", sending, group, u""_s, false},
      {"an own failed message only retries", failed, group, u""_s, false},
      {"a message the server does not know yet", unsent, group, u""_s, false},
  };
  for (const Case& c : cases) {
    const MessageRowChoices choices = messageRowChoices(c.message, c.facts);
    EXPECT_EQ(offered(choices), c.offers) << c.name;
    EXPECT_EQ(choices.opensMenu(), c.opens) << c.name;
  }
}

TEST(MessageRowChoicesTest, ReportingAndBlockingAloneOpenNoMenu) {
  MessageRowChoices c;
  c.report = true;
  c.blockSender = true;
  EXPECT_FALSE(c.opensMenu());
  c.react = true;
  EXPECT_TRUE(c.opensMenu());
}

TEST(MessageRowChoicesTest, UnpinningFollowsWhereTheMessageIsPinnedAndTheRightToPin) {
  struct Case {
    bool forAll;
    bool forSelf;
    bool mayPin;
    UnpinChoice choice;
  };
  const std::vector<Case> cases = {
      {true, true, true, UnpinChoice::ask},       {true, false, true, UnpinChoice::all},
      {true, true, false, UnpinChoice::self},     {true, false, false, UnpinChoice::nothing},
      {false, true, true, UnpinChoice::self},     {false, true, false, UnpinChoice::self},
      {false, false, true, UnpinChoice::nothing}, {false, false, false, UnpinChoice::nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unpinChoice(c.forAll, c.forSelf, c.mayPin), c.choice)
        << c.forAll << " " << c.forSelf << " " << c.mayPin;
  }
}

TEST(MessagePartTapTest, ThePartsNamesReadAsTheirTaps) {
  using Kind = MessagePartTap::Kind;
  struct Case {
    QString part;
    MessagePartTap tap;
  };
  const std::vector<Case> cases = {
      {u"reaction:👍"_s, {Kind::reaction, u"👍"_s, 0}},
      {u"reaction:"_s, {}},
      {u"poll-option:42"_s, {Kind::pollOption, {}, 42}},
      {u"poll-option:x"_s, {}},
      {u"poll-option:-3"_s, {}},
      {u"media:2"_s, {Kind::media, {}, 2}},
      {u"link:https://example.org/a?b=c"_s, {Kind::link, u"https://example.org/a?b=c"_s, 0}},
      {u"mention:anna"_s, {Kind::mention, u"anna"_s, 0}},
      {u"retry"_s, {Kind::retry, {}, 0}},
      {u"reply-quote"_s, {Kind::replyQuote, {}, 0}},
      {u"avatar"_s, {Kind::sender, {}, 0}},
      {u"sender"_s, {Kind::sender, {}, 0}},
      {u"poll-results"_s, {Kind::pollResults, {}, 0}},
      {u"bubble"_s, {}},
      {u""_s, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseMessagePart(c.part), c.tap) << c.part.toStdString();
}

}  // namespace
}  // namespace halvoren
