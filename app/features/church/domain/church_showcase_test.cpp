// How the server's loosely filled public page becomes the showcase: blanks dropped, defaults that differ by
// field, the greeting video's id and thumbnail, visit info, topics, courses and forms.
#include "app/features/church/domain/church_showcase.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Json;

Json minimalChurch() { return {{"id", 3}, {"name", "Hope"}, {"slug", "hope"}, {"type", "CHURCH"}}; }

ChurchShowcase showcaseOf(const Json& fields) {
  Json reply = minimalChurch();
  for (auto it = fields.begin(); it != fields.end(); ++it) reply[it.key()] = it.value();
  return ChurchShowcase::fromPublicWorkspace(api::PublicWorkspaceResponse::fromJson(reply));
}

TEST(YoutubeVideoIdTest, OnlyYoutubesOwnLinkShapesGiveAnId) {
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"https://youtu.be/dQw4w9WgXcQ", u"dQw4w9WgXcQ"_s},
      {"  https://youtu.be/dQw4w9WgXcQ?t=42  ", u"dQw4w9WgXcQ"_s},
      {"https://youtu.be/", std::nullopt},
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", u"dQw4w9WgXcQ"_s},
      {"https://WWW.YouTube.COM/watch?feature=share&v=dQw4w9WgXcQ", u"dQw4w9WgXcQ"_s},
      {"https://m.youtube.com/watch?v=dQw4w9WgXcQ", u"dQw4w9WgXcQ"_s},
      {"https://www.m.youtube.com/watch?v=dQw4w9WgXcQ", u"dQw4w9WgXcQ"_s},
      {"https://youtube.com/watch?v=abc", std::nullopt},
      {"https://youtube.com/watch/dQw4w9WgXcQ", std::nullopt},
      {"https://youtube.com/watch", std::nullopt},
      {"https://youtube.com/shorts/aqz-KE-bpKQ", u"aqz-KE-bpKQ"_s},
      {"https://youtube.com/embed/aqz-KE-bpKQ", u"aqz-KE-bpKQ"_s},
      {"https://youtube.com/live/aqz_KE_bpKQ", u"aqz_KE_bpKQ"_s},
      {"https://youtube.com/shorts", std::nullopt},
      {"https://youtube.com/dQw4w9WgXcQ", std::nullopt},
      {"https://youtube.com/channel/UCabcdefgh", std::nullopt},
      {"https://youtube.com/embed/has%20space", std::nullopt},
      {"https://youtube.com/embed/ThisIdIsFarTooLongToBeOne", std::nullopt},
      {"https://vimeo.com/watch?v=dQw4w9WgXcQ", std::nullopt},
      {"https://notyoutube.com/watch?v=dQw4w9WgXcQ", std::nullopt},
      {"https://youtube.com.evil.example/watch?v=dQw4w9WgXcQ", std::nullopt},
      {"not a link at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [link, id] : cases) EXPECT_EQ(youtubeVideoId(QString::fromUtf8(link)), id) << link;
}

TEST(ShowcaseVideoTest, TheThumbnailIsThePosterElseYoutubesElseNone) {
  struct Case {
    const char* what;
    ShowcaseVideo video;
    std::optional<QString> thumbnail;
  };
  const Case cases[] = {
      {"poster wins",
       {u"https://youtu.be/dQw4w9WgXcQ"_s, std::nullopt, u"https://cdn.example/p.jpg"_s},
       u"https://cdn.example/p.jpg"_s},
      {"youtube's own",
       {u"https://youtu.be/dQw4w9WgXcQ"_s, std::nullopt, std::nullopt},
       u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s},
      {"blank poster",
       {u"https://youtu.be/dQw4w9WgXcQ"_s, std::nullopt, u"  "_s},
       u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s},
      {"another host with a poster",
       {u"https://vimeo.com/1"_s, std::nullopt, u" https://cdn.example/v.jpg "_s},
       u"https://cdn.example/v.jpg"_s},
      {"another host", {u"https://vimeo.com/1"_s, std::nullopt, std::nullopt}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.video.thumbnailUrl(), c.thumbnail) << c.what;
}

TEST(ChurchShowcaseTest, MissingFlagsHideQuestionsButKeepGroupsAndDonations) {
  const ChurchShowcase bare = showcaseOf(Json::object());
  EXPECT_FALSE(bare.askQuestionEnabled);
  EXPECT_TRUE(bare.hasPublicSmallGroups);
  EXPECT_TRUE(bare.hasDonationBlock);
  EXPECT_EQ(bare.video, std::nullopt);
  EXPECT_EQ(bare.visitInfo, std::nullopt);
  EXPECT_EQ(bare.legal, std::nullopt);
  EXPECT_TRUE(bare.questionTopics.isEmpty());
  EXPECT_TRUE(bare.courses.isEmpty());
  EXPECT_TRUE(bare.forms.isEmpty());

  const ChurchShowcase set = showcaseOf(
      {{"askQuestionEnabled", true}, {"hasPublicSmallGroups", false}, {"hasDonationBlock", false}});
  EXPECT_TRUE(set.askQuestionEnabled);
  EXPECT_FALSE(set.hasPublicSmallGroups);
  EXPECT_FALSE(set.hasDonationBlock);
}

TEST(ChurchShowcaseTest, OnlyTheExactChurchTypesAreChurches) {
  const std::pair<const char*, bool> cases[] = {
      {"CHURCH", true}, {"RELIGIOUS", true}, {"church", false}, {"ORGANIZATION", false}, {"", false}};
  for (const auto& [type, church] : cases) EXPECT_EQ(showcaseOf({{"type", type}}).isChurch, church) << type;
}

TEST(ChurchShowcaseTest, BlankTextsFallBackOrVanish) {
  const ChurchShowcase s = showcaseOf({{"publicLogoUrl", "  "},
                                       {"avatarUrl", " ws/3/a.png "},
                                       {"publicDescription", ""},
                                       {"description", " Old "},
                                       {"publicAddress", "   "},
                                       {"hallName", " Hall "},
                                       {"timezone", " Asia/Vladivostok "},
                                       {"kind", {{"label", "  "}, {"icon", "church"}}}});
  EXPECT_EQ(s.logoUrl, u"ws/3/a.png"_s);
  EXPECT_EQ(s.description, u"Old"_s);
  EXPECT_EQ(s.address, std::nullopt);
  EXPECT_EQ(s.hallName, u"Hall"_s);
  EXPECT_EQ(s.timezone, u"Asia/Vladivostok"_s);
  EXPECT_EQ(s.kindLabel, std::nullopt);
}

TEST(ChurchShowcaseTest, TheGreetingVideoNeedsALinkAndKeepsAnyHost) {
  struct Case {
    const char* what;
    Json fields;
    std::optional<ShowcaseVideo> video;
  };
  const Case cases[] = {
      {"blank link", {{"greetingVideoUrl", "   "}, {"greetingVideoTitle", "Hi"}}, std::nullopt},
      {"no link", {{"greetingVideoThumbnailUrl", "https://cdn.example/p.jpg"}}, std::nullopt},
      {"youtube, blanks dropped",
       {{"greetingVideoUrl", " https://youtu.be/dQw4w9WgXcQ "},
        {"greetingVideoTitle", "  "},
        {"greetingVideoThumbnailUrl", ""}},
       ShowcaseVideo{u"https://youtu.be/dQw4w9WgXcQ"_s, std::nullopt, std::nullopt}},
      {"another host",
       {{"greetingVideoUrl", "https://vimeo.com/1"}, {"greetingVideoTitle", " Welcome "}},
       ShowcaseVideo{u"https://vimeo.com/1"_s, u"Welcome"_s, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(showcaseOf(c.fields).video, c.video) << c.what;
}

TEST(ChurchShowcaseTest, VisitInfoKeepsOnlyFilledStepsAmenitiesAndAnswers) {
  const Json onlyBlanks = {{"howItGoes", {{{"label", "  "}, {"icon", "clock"}}}},
                           {"amenities", {" ", ""}},
                           {"faq", {{{"q", "Parking?"}, {"a", "  "}}, {{"q", " "}, {"a", "Yes"}}}}};
  EXPECT_EQ(showcaseOf({{"visitInfo", onlyBlanks}}).visitInfo, std::nullopt);
  EXPECT_EQ(showcaseOf({{"visitInfo", Json::object()}}).visitInfo, std::nullopt);

  const Json mixed = {{"howItGoes",
                       {{{"label", " Arrive early "}, {"icon", " "}, {"value", " 15 min "}},
                        {{"label", ""}, {"value", "x"}}}},
                      {"amenities", {" Parking ", "  "}},
                      {"faq", {{{"q", " Dress code? "}, {"a", " None "}}}}};
  const std::optional<VisitInfo> info = showcaseOf({{"visitInfo", mixed}}).visitInfo;
  ASSERT_TRUE(info);
  EXPECT_EQ(info->steps, (QList<VisitStep>{{std::nullopt, u"Arrive early"_s, u"15 min"_s}}));
  EXPECT_EQ(info->amenities, QStringList{u"Parking"_s});
  EXPECT_EQ(info->faq, (QList<VisitFaqItem>{{u"Dress code?"_s, u"None"_s}}));
}

TEST(ChurchShowcaseTest, TheLegalBlockNeedsANameOrANumber) {
  EXPECT_EQ(showcaseOf({{"legal", {{"legalKind", "NPO"}}}}).legal, std::nullopt);
  EXPECT_EQ(showcaseOf({{"legal", {{"legalKind", "NPO"}, {"legalName", " "}, {"inn", ""}}}}).legal,
            std::nullopt);
  EXPECT_EQ(showcaseOf({{"legal", {{"legalKind", "NPO"}, {"inn", " 7701 "}}}}).legal,
            (ShowcaseLegal{std::nullopt, std::nullopt, u"7701"_s}));
}

TEST(ChurchShowcaseTest, QuestionTopicsWithoutATitleAreSkipped) {
  const ChurchShowcase s =
      showcaseOf({{"questionTopics",
                   {{{"id", 1}, {"title", " Faith "}, {"subtitle", "  "}, {"icon", " heart "}},
                    {{"id", 2}, {"title", "   "}, {"icon", "church"}},
                    {{"id", 3}, {"title", "Other"}, {"subtitle", " More "}}}}});
  EXPECT_EQ(s.questionTopics, (QList<ShowcaseQuestionTopic>{{1, u"Faith"_s, std::nullopt, u"heart"_s},
                                                            {3, u"Other"_s, u"More"_s, std::nullopt}}));
}

TEST(ChurchShowcaseTest, ServiceTimesKeepTheirOrderDuplicatesAndNotes) {
  const ChurchShowcase s =
      showcaseOf({{"publicServiceTimes",
                   {{{"day", "SUN"}, {"start", "18:00"}, {"end", "19:00"}, {"note", " eve "}},
                    {{"day", "MON"}, {"start", "08:00"}, {"end", "09:00"}},
                    {{"day", "SUN"}, {"start", "18:00"}, {"end", "19:00"}}}}});
  EXPECT_EQ(s.serviceSlots, (QList<ServiceSlot>{{7, u"18:00"_s, u"19:00"_s, u" eve "_s},
                                                {1, u"08:00"_s, u"09:00"_s, std::nullopt},
                                                {7, u"18:00"_s, u"19:00"_s, std::nullopt}}));
}

TEST(WeekdayFromDayNameTest, ExactUpperCaseNamesOnly) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"MON", 1},
      {"TUE", 2},
      {"WED", 3},
      {"THU", 4},
      {"FRI", 5},
      {"SAT", 6},
      {"SUN", 7},
      {"sun", std::nullopt},
      {"SUNDAY", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, day] : cases) EXPECT_EQ(weekdayFromDayName(QString::fromLatin1(name)), day) << name;
}

TEST(PublicFormCardTest, TheCardKeepsItsBriefSubmissionAndRegistration) {
  const api::PublicFormCardResponse response = api::PublicFormCardResponse::fromJson(
      {{"id", 22},
       {"publicKey", "k"},
       {"title", "Retreat"},
       {"isSensitive", true},
       {"eventBrief",
        {{"title", "Winter retreat"}, {"posterSlug", "winter"}, {"startsAt", "2027-02-12T15:00:00Z"}}},
       {"mySubmission", {{"id", 5}, {"submittedAt", "2027-01-02T10:00:00Z"}}},
       {"registration", {{"state", "OPEN"}, {"closesAt", "2027-02-01T00:00:00Z"}}}});
  const PublicFormCard card = PublicFormCard::fromCard(response);
  EXPECT_EQ(card.id, 22);
  EXPECT_EQ(card.kind, std::nullopt);
  ASSERT_TRUE(card.eventBrief);
  EXPECT_EQ(card.eventBrief->title, u"Winter retreat"_s);
  EXPECT_EQ(card.eventBrief->posterSlug, u"winter"_s);
  EXPECT_EQ(card.eventBrief->startsAt, foundation::DateTime::utc(2027, 2, 12, 15));
  EXPECT_EQ(card.eventBrief->endsAt, std::nullopt);
  ASSERT_TRUE(card.mySubmission);
  EXPECT_EQ(card.mySubmission->submittedAt, foundation::DateTime::utc(2027, 1, 2, 10));
  ASSERT_TRUE(card.registration);
  EXPECT_FALSE(card.registration->seatsLow) << "no seatsLow is plenty of seats";
  EXPECT_TRUE(card.registration->isOpen());

  const PublicFormCard bare = PublicFormCard::fromCard(api::PublicFormCardResponse::fromJson(
      {{"id", 1}, {"publicKey", "k"}, {"title", "T"}, {"isSensitive", false}}));
  EXPECT_EQ(bare.eventBrief, std::nullopt);
  EXPECT_EQ(bare.mySubmission, std::nullopt);
  EXPECT_EQ(bare.registration, std::nullopt);
}

TEST(PublicFormRegistrationTest, OnlyOpenInUpperCaseIsOpen) {
  const std::pair<const char*, bool> cases[] = {{"OPEN", true},  {"open", false},   {"NOT_YET_OPEN", false},
                                                {"FULL", false}, {"CLOSED", false}, {"", false}};
  for (const auto& [state, open] : cases)
    EXPECT_EQ((PublicFormRegistration{QString::fromLatin1(state), std::nullopt, false}).isOpen(), open)
        << state;
}

TEST(GuestCourseTest, TheCardIsKeptAsSentWithNoTagsAsAnEmptyList) {
  const GuestCourse course = GuestCourse::fromCard(api::CourseCardResponse::fromJson(
      {{"id", 11}, {"title", " Alpha "}, {"meetingsCount", 10}, {"isFree", true}, {"priceNote", "  "}}));
  EXPECT_EQ(course.title, u" Alpha "_s);
  EXPECT_EQ(course.meetingsCount, 10);
  EXPECT_TRUE(course.isFree);
  EXPECT_EQ(course.priceNote, u"  "_s);
  EXPECT_TRUE(course.tags.isEmpty());
}

}  // namespace
}  // namespace halvoren
