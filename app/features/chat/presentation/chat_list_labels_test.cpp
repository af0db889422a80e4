#include "app/features/chat/presentation/chat_list_labels.h"

#include "app/features/chat/domain/chat_message.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ChatListLabelsTest, TheForwardedLineNamesTheSenderElseTheChannelElseAFormerMember) {
  struct Case {
    const char* what;
    ForwardedFromInfo origin;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      // The name or the channel's title is a run of its own (U+2068 … U+2069).
      {"sender",
       {u" Maria "_s, u"News"_s},
       u"Forwarded from \u2068Maria\u2069"_s,
       u"Переслано от \u2068Maria\u2069"_s},
      {"channel",
       {std::nullopt, u"Новости"_s},
       u"Forwarded from \u2068Новости\u2069"_s,
       u"Переслано из \u2068Новости\u2069"_s},
      {"blank sender, channel",
       {u"  "_s, u"News"_s},
       u"Forwarded from \u2068News\u2069"_s,
       u"Переслано из \u2068News\u2069"_s},
      {"neither",
       {std::nullopt, std::nullopt},
       u"Forwarded from a former member"_s,
       u"Переслано от бывшего участника"_s},
      {"both blank",
       {u""_s, u" "_s},
       u"Forwarded from a former member"_s,
       u"Переслано от бывшего участника"_s},
  };
  const ChatListLabels en = ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s);
  const ChatListLabels ru = ChatListLabels::of(lookupAppLocalizations(u"ru"_s), u"ru"_s);
  for (const Case& c : cases) {
    EXPECT_EQ(en.forwardedLine(c.origin), c.english) << c.what;
    EXPECT_EQ(ru.forwardedLine(c.origin), c.russian) << c.what;
  }
}

}  // namespace
}  // namespace halvoren
