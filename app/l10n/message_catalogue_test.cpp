#include "app/l10n/message_catalogue.h"

#include "foundation/async/error.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// Shapes that the generated catalogue does not (yet) have: a Russian plural with only one and other, a plural
// with a two form, arguments printed out of order and twice.
const char16_t* const kParts[] = {
    /* 0 sparse plural */ nullptr,
    nullptr,
    u"\020 one",
    nullptr,
    nullptr,
    nullptr,
    u"\020 other",
    /* 1 two form */ nullptr,
    nullptr,
    u"one",
    u"two",
    u"few",
    nullptr,
    u"other",
    /* 2 reordered */ u"\021 then \020 then \021",
    /* 3 select */ u"fallback \020",
    u"a.b",
    u"dotted key",
    u"b",
    u"after the dot",
};
const MessageSlot kSlots[] = {{0, 7}, {7, 7}, {14, 1}, {15, 5}};

class TestCatalogue : public MessageCatalogue {
 public:
  explicit TestCatalogue(const QString& locale)
      : MessageCatalogue(locale, MessageTable{kParts, kSlots, static_cast<int>(std::size(kSlots))}) {}
  using MessageCatalogue::compact;
  using MessageCatalogue::format;
  using MessageCatalogue::plural;
  using MessageCatalogue::select;
  using MessageCatalogue::text;
};

TEST(MessageCatalogueTest, AMissingCategoryFormFallsBackToOther) {
  const TestCatalogue ru(u"ru"_s);
  EXPECT_EQ(ru.plural(0, 1, {u"1"_s}), u"1 one"_s);
  EXPECT_EQ(ru.plural(0, 21, {u"21"_s}), u"21 one"_s);
  EXPECT_EQ(ru.plural(0, 3, {u"3"_s}), u"3 other"_s);     // few is absent
  EXPECT_EQ(ru.plural(0, 11, {u"11"_s}), u"11 other"_s);  // many is absent
  EXPECT_EQ(ru.plural(0, 0, {u"0"_s}), u"0 other"_s);     // neither zero nor many
}

TEST(MessageCatalogueTest, TwoIsChosenForTheCountTwoOnly) {
  const TestCatalogue ru(u"ru"_s);
  EXPECT_EQ(ru.plural(1, 2, {}), u"two"_s);
  EXPECT_EQ(ru.plural(1, 22, {}), u"few"_s);
  EXPECT_EQ(ru.plural(1, 5, {}), u"other"_s);
  const TestCatalogue en(u"en"_s);
  EXPECT_EQ(en.plural(1, 2, {}), u"two"_s);
  EXPECT_EQ(en.plural(1, 3, {}), u"other"_s);
}

TEST(MessageCatalogueTest, ArgumentsGoWhereTheTemplatePutsThem) {
  const TestCatalogue en(u"en"_s);
  EXPECT_EQ(en.format(2, {u"x"_s, u"y"_s}), u"y then x then y"_s);
}

TEST(MessageCatalogueTest, ASelectRetriesOnceWithThePartAfterTheLastFullStop) {
  const TestCatalogue en(u"en"_s);
  EXPECT_EQ(en.select(3, u"a.b"_s, {u"a.b"_s}), u"dotted key"_s);
  EXPECT_EQ(en.select(3, u"x.a.b"_s, {u"x.a.b"_s}), u"after the dot"_s);
  EXPECT_EQ(en.select(3, u"x.b"_s, {u"x.b"_s}), u"after the dot"_s);
  EXPECT_EQ(en.select(3, u"b."_s, {u"b."_s}), u"fallback b."_s);
  EXPECT_EQ(en.select(3, u"a"_s, {u"a"_s}), u"fallback a"_s);
}

TEST(MessageCatalogueTest, CompactNumbersFollowTheLanguage) {
  const TestCatalogue en(u"en"_s);
  EXPECT_EQ(en.compact(999), u"999"_s);
  EXPECT_EQ(en.compact(1000), u"1K"_s);
  EXPECT_EQ(en.compact(2500000), u"2.5M"_s);
  const TestCatalogue ru(u"ru"_s);
  EXPECT_EQ(ru.compact(2500000), u"2,5\u00A0млн"_s);
}

TEST(MessageCatalogueTest, AnIdOutsideTheTableIsAnError) {
  const TestCatalogue en(u"en"_s);
  EXPECT_THROW(en.text(4), Error);
  EXPECT_THROW(en.plural(2, 1, {}), Error);  // a plain entry read as a plural
}

}  // namespace
}  // namespace halvoren
