#include "app/features/chat/domain/text/mention_query.h"
#include "app/features/chat/domain/text/mention_candidates.h"
#include "app/features/chat/domain/text/mention_names.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(MentionQueryTest, DetectsTheMentionBeingTypedAtTheCaret) {
  struct Case {
    const char* what;
    QString text;
    int caret;
    std::optional<MentionQuery> expected;
  };
  const Case cases[] = {
      {"query after a blank", u"hello @an"_s, 9, MentionQuery{6, u"an"_s}},
      {"@ glued to a word", u"hello@an"_s, 8, std::nullopt},
      {"@ opening the text", u"@an"_s, 3, MentionQuery{0, u"an"_s}},
      {"bare @ opens the suggestions", u"hi @"_s, 4, MentionQuery{3, u""_s}},
      {"caret inside the query", u"hi @anna"_s, 6, MentionQuery{3, u"an"_s}},
      {"Cyrillic query", u"привет @ан"_s, 10, MentionQuery{7, u"ан"_s}},
      {"combining mark in the query", u"@е\u0301ж"_s, 4, MentionQuery{0, u"е\u0301ж"_s}},
      {"digits and underscore", u"@a_1"_s, 4, MentionQuery{0, u"a_1"_s}},
      {"after a newline", u"x\n@a"_s, 4, MentionQuery{2, u"a"_s}},
      {"a dot ends the query", u"@a.b"_s, 4, std::nullopt},
      {"emoji is not a query character", u"@a😀"_s, 4, std::nullopt},
      {"caret past the end", u"@a"_s, 3, std::nullopt},
      {"negative caret", u"@a"_s, -1, std::nullopt},
      {"no @ at all", u"hello"_s, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detectMentionQuery(c.text, c.caret), c.expected) << c.what;
  }
}

TEST(MentionQueryTest, ChoosingAUserWritesTheHandleAndABlankAndMovesTheCaret) {
  const QString text = u"hello @anworld"_s;  // caret after "@an"
  const auto query = detectMentionQuery(text, 9);
  ASSERT_TRUE(query);
  EXPECT_EQ(applyMention(text, *query, 9, u"anna"_s), (MentionInsertion{u"hello @anna world"_s, 12}));
  // The caret counts UTF-16 units: an emoji before the mention takes two.
  const QString emoji = u"😀 @a"_s;
  const auto q2 = detectMentionQuery(emoji, 5);
  ASSERT_TRUE(q2);
  EXPECT_EQ(applyMention(emoji, *q2, 5, u"anna"_s), (MentionInsertion{u"😀 @anna "_s, 9}));
}

TEST(MentionCandidatesTest, RanksByUserNameThenNameWordsThenContainmentWithMeLast) {
  const QList<MentionCandidate> people = {
      {1, u"ivan"_s, u"Ivan Petrov"_s},     // 0: "an" inside the user name: rank 2
      {2, u"anton"_s, u"Anton Me"_s},       // 1: the signed-in user: rank 0 + 10
      {3, u"annabel"_s, u"Annabel Lee"_s},  // 2: rank 0
      {4, u"mary"_s, u"Maria Angel"_s},     // 3: a word of the name: rank 1
      {5, std::nullopt, u"Ann Nouser"_s},   // 4: never offered
      {6, u""_s, u"Ann Empty"_s},           // 5: never offered
      {7, u"boris"_s, u"Boris"_s},          // 6: no match
  };
  EXPECT_EQ(rankMentionCandidates(people, u"AN"_s, 2), (QList<int>{2, 3, 0, 1}));
  EXPECT_EQ(rankMentionCandidates(people, u""_s, 2), (QList<int>{0, 2, 3, 6, 1}));
  EXPECT_EQ(rankMentionCandidates(people, u"an"_s, std::nullopt), (QList<int>{1, 2, 3, 0}));
}

TEST(MentionCandidatesTest, CandidatesNeedACaretAndAQuery) {
  const QList<MentionCandidate> people = {{1, u"anna"_s, u"Anna"_s}};
  EXPECT_EQ(mentionCandidatesFor(u"hi @a"_s, 5, people, std::nullopt), (QList<int>{0}));
  EXPECT_TRUE(mentionCandidatesFor(u"hi @a"_s, std::nullopt, people, std::nullopt).isEmpty());
  EXPECT_TRUE(mentionCandidatesFor(u"hi a"_s, 4, people, std::nullopt).isEmpty());
}

TEST(MentionNamesTest, HandlesBecomeNamesUnlessTheNameIsBlank) {
  const QHash<QString, QString> names{{u"anna"_s, u"Anna Petrova"_s}, {u"ivan"_s, u"  "_s}};
  struct Case {
    QString text;
    QString expected;
  };
  const Case cases[] = {
      // The name, someone else's, is a run of its own (U+2068 … U+2069) inside the message.
      {u"ask @Anna now"_s, u"ask @\u2068Anna Petrova\u2069 now"_s},
      {u"@ivan and @Ivan"_s, u"@ivan and @Ivan"_s},
      {u"@boris"_s, u"@boris"_s},
      {u"mail@anna"_s, u"mail@anna"_s},
      {u""_s, u""_s},
  };
  for (const Case& c : cases) EXPECT_EQ(applyMentionNames(c.text, names), c.expected) << c.text.toStdString();
  EXPECT_EQ(applyMentionNames(u"@anna"_s, {}), u"@anna"_s);
  EXPECT_EQ(mentionDisplayText(u"IVAN"_s, names), u"@IVAN"_s);
}

}  // namespace
}  // namespace halvoren
