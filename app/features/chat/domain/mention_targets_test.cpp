#include "app/features/chat/domain/mention_targets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ChatUserPreview user(qint64 id, const QString& firstName, std::optional<QString> username) {
  return ChatUserPreview{.id = id, .firstName = firstName, .username = std::move(username)};
}

ChatMessage mentioning(QList<ChatUserPreview> mentions) {
  ChatMessage m;
  m.mentions = std::move(mentions);
  return m;
}

TEST(MentionTargetsTest, ParticipantsWinThenTheFirstMessageThatMentionsAUser) {
  const QList<MentionTargetParticipant> participants{
      {.id = 1, .username = u"Anna"_s, .displayName = u"Anna Lee"_s, .avatarUrl = u"a.png"_s},
      {.id = 2, .username = std::nullopt, .displayName = u"No Handle"_s},
      {.id = 3, .username = u""_s, .displayName = u"Empty Handle"_s},
      {.id = 4, .username = u"ANNA"_s, .displayName = u"Anna Two"_s},  // same key: replaces the first
  };
  const QList<ChatMessage> messages{
      mentioning({user(9, u"Imposter"_s, u"anna"_s), user(5, u"Bob"_s, u"Bob"_s)}),
      mentioning({user(6, u"Later Bob"_s, u"bob"_s), user(7, u"Nameless"_s, std::nullopt)}),
  };

  const QHash<QString, ChatUserPreview> targets = mentionTargetsFor(messages, participants);
  EXPECT_EQ(targets.keys().size(), 2);
  EXPECT_EQ(targets.value(u"anna"_s), (ChatUserPreview{.id = 4,
                                                       .firstName = u"Anna Two"_s,
                                                       .lastName = std::nullopt,
                                                       .username = u"ANNA"_s,
                                                       .avatarUrl = std::nullopt}));
  EXPECT_EQ(targets.value(u"bob"_s).id, 5);
  EXPECT_TRUE(mentionTargetsFor({}, {}).isEmpty());
}

// A mention shows the member's name; a user the server names only by handle shows the handle, and one
// without either shows nothing of their own (the text keeps "@" and the handle).
TEST(MentionTargetsTest, EachTargetShowsByItsNameElseItsHandle) {
  const QHash<QString, ChatUserPreview> targets{
      {u"anna"_s, ChatUserPreview{.id = 1, .firstName = u" Anna "_s, .lastName = u"Lee"_s}},
      {u"bob"_s, ChatUserPreview{.id = 2, .firstName = u"  "_s, .username = u"Bob"_s}},
      {u"carl"_s, ChatUserPreview{.id = 3}},
  };
  EXPECT_EQ(
      mentionNamesFor(targets),
      (QHash<QString, QString>{{u"anna"_s, u"Anna Lee"_s}, {u"bob"_s, u"Bob"_s}, {u"carl"_s, QString()}}));
}

}  // namespace
}  // namespace halvoren
