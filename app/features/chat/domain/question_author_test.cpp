// The asker of a question message by name, else by username.
#include "app/features/chat/domain/question_author.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(QuestionAuthorTest, TheAskerIsShownByNameElseUsername) {
  using S = std::optional<QString>;
  const struct {
    S first, last, username;
    const char16_t* shown;
  } cases[] = {
      {u"  Anna "_s, std::nullopt, u"anna"_s, u"Anna"},
      {u"Anna"_s, u"Petrova"_s, u"anna"_s, u"Anna Petrova"},
      {u" "_s, u"Petrova "_s, std::nullopt, u"Petrova"},
      {u""_s, u"  "_s, u"  anna.p "_s, u"anna.p"},
      {std::nullopt, std::nullopt, std::nullopt, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(questionAuthorDisplayName(QuestionAuthorSnapshot{c.first, c.last, c.username}),
              QString::fromUtf16(c.shown));
  }
}

}  // namespace
}  // namespace halvoren
