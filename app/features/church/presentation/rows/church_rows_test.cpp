// The small views of a church's public page: topic glyphs, the legal footer's lines, the action row's parts,
// the load failure's message and retry, and which server links may leave the app.
#include "app/features/church/presentation/rows/legal_plate.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/rows/showcase_glyphs.h"
#include "app/features/church/presentation/rows/showcase_links.h"
#include "app/features/church/presentation/rows/showcase_section_label.h"
#include "app/features/church/presentation/rows/vitrine_error_body.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/utils/external_links.h"
#include "app/features/church/application/church_vitrine_providers.h"

#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(QuestionTopicIconTest, KeysAreComparedExactly) {
  const std::pair<std::optional<QString>, char32_t> cases[] = {
      {u"question"_s, ShowcaseGlyphs::question},
      {u"chat-circle"_s, ShowcaseGlyphs::chatCircle},
      {u"chats-circle"_s, ShowcaseGlyphs::chatsCircle},
      {u"microphone"_s, ShowcaseGlyphs::microphone},
      {u"mic"_s, ShowcaseGlyphs::microphone},
      {u"hands-praying"_s, ShowcaseGlyphs::handsPraying},
      {u"hand-waving"_s, ShowcaseGlyphs::handWaving},
      {u"heart"_s, ShowcaseGlyphs::heart},
      {u"users"_s, ShowcaseGlyphs::users},
      {u"users-three"_s, ShowcaseGlyphs::usersThree},
      {u"book-open-text"_s, ShowcaseGlyphs::bookOpenText},
      {u"church"_s, ShowcaseGlyphs::church},
      {u"baby"_s, ShowcaseGlyphs::baby},
      {u"lifebuoy"_s, ShowcaseGlyphs::lifebuoy},
      {u"Heart"_s, ShowcaseGlyphs::question},
      {u"usersThree"_s, ShowcaseGlyphs::question},
      {u" heart"_s, ShowcaseGlyphs::question},
      {u""_s, ShowcaseGlyphs::question},
      {std::nullopt, ShowcaseGlyphs::question},
  };
  for (const auto& [key, glyph] : cases)
    EXPECT_EQ(questionTopicIcon(key), glyph) << key.value_or(u"(none)"_s).toStdString();
}

TEST(LegalPlateTest, TheIdentityLineHoldsOnlyThePartsWithAValue) {
  struct Case {
    const char* what;
    ShowcaseLegal legal;
    QString line;
  };
  const Case cases[] = {
      {"all three",
       {u"ООО \"ЛУЧ\""_s, u" 1027700000001 "_s, u"7701000001"_s},
       u"ООО «Луч» · OGRN 1027700000001 · INN 7701000001"_s},
      {"only an INN", {std::nullopt, std::nullopt, u"7701000001"_s}, u"INN 7701000001"_s},
      {"blank numbers", {u"Church \"Hope\""_s, u"  "_s, u""_s}, u"Church «Hope»"_s},
      {"nothing", {u"  "_s, std::nullopt, u" "_s}, QString()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(legalPlateIdentityLine(c.legal, u"OGRN"_s, u"INN"_s), c.line) << c.what;
}

class ChurchRowsWidgetTest : public ::testing::Test {
 protected:
  // A window in `language` that owns the views made in it.
  QWidget* host(const char* language) {
    hosts_.push_back(std::make_unique<QWidget>());
    hosts_.back()->setLocale(QLocale(QString::fromLatin1(language)));
    setTheme(hosts_.back().get(), HalvorenTheme::light());
    return hosts_.back().get();
  }

  std::vector<std::unique_ptr<QWidget>> hosts_;
};

TEST_F(ChurchRowsWidgetTest, ThePlateAlwaysSaysWhoKeepsThePageInTheReadersLanguage) {
  const auto* en = new LegalPlate(ShowcaseLegal{std::nullopt, std::nullopt, u"7701000001"_s}, host("en"));
  EXPECT_EQ(en->identityText(), u"INN 7701000001"_s);
  EXPECT_TRUE(en->hostedText().startsWith(u"This page is created and maintained by the church."_s));

  const auto* ru =
      new LegalPlate(ShowcaseLegal{std::nullopt, u"1027700000001"_s, u"7701000001"_s}, host("ru"));
  EXPECT_EQ(ru->identityText(), u"ОГРН 1027700000001 · ИНН 7701000001"_s);
  EXPECT_TRUE(ru->hostedText().startsWith(u"Страница создана и наполняется церковью."_s));

  const auto* none = new LegalPlate(std::nullopt, host("en"));
  EXPECT_EQ(none->identityText(), std::nullopt);
  EXPECT_FALSE(none->hostedText().isEmpty());
}

TEST_F(ChurchRowsWidgetTest, TheActionRowShowsTitleSubtitleChevronAndOptionalChipAndTrailing) {
  int taps = 0;
  ShowcaseActionRow& row = *new ShowcaseActionRow(
      ShowcaseGlyphs::usersThree, u"Small groups"_s, u"Find one near you"_s, [&] { ++taps; }, host("en"));
  EXPECT_EQ(row.title(), u"Small groups"_s);
  EXPECT_EQ(row.subtitle(), u"Find one near you"_s);
  EXPECT_EQ(row.chip(), nullptr);
  EXPECT_EQ(row.trailing(), nullptr);
  row.row()->tap();
  EXPECT_EQ(taps, 1);

  auto* chip = new HalvorenStatusChip(u"Open"_s, StatusChipTone::accent, &row);
  row.setChip(chip);
  EXPECT_EQ(row.chip(), chip);
  EXPECT_TRUE(row.isAncestorOf(chip));
  row.setChip(nullptr);
  EXPECT_EQ(row.chip(), nullptr);
  EXPECT_TRUE(row.findChildren<HalvorenStatusChip*>().isEmpty()) << "a removed chip goes";

  auto* badge = new QWidget;
  row.setTrailing(badge);
  EXPECT_TRUE(row.isAncestorOf(badge));
}

TEST_F(ChurchRowsWidgetTest, TheSectionLabelIsInUpperCase) {
  const auto* label = new ShowcaseSectionLabel(u"Ближайшие формы"_s, host("ru"));
  EXPECT_EQ(label->text(), u"БЛИЖАЙШИЕ ФОРМЫ"_s);
}

QCoro::Task<ChurchShowcase> failingShowcase(foundation::Ref) {
  throw ChurchVitrineException(ChurchVitrineErrorReason::unknown, u"boom"_s);
  co_return ChurchShowcase();
}

TEST_F(ChurchRowsWidgetTest, OnlyAFailureOtherThanAMissingChurchOffersRetry) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    bool retry;
    QString message;
  };
  const Case cases[] = {
      {"not found",
       std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt)),
       false, u"This church isn't available."_s},
      {"unknown", std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::unknown, u"x"_s)),
       true, u"Couldn't load the church. Please try again."_s},
      {"unexpected", std::make_exception_ptr(foundation::StateError(u"x"_s)), true,
       u"Couldn't load the church. Please try again."_s},
  };
  foundation::ProviderContainer container;
  for (const Case& c : cases) {
    const auto* body = new VitrineErrorBody(container, c.error, u"grace"_s, host("en"));
    EXPECT_EQ(body->retryButton() != nullptr, c.retry) << c.what;
    EXPECT_EQ(body->message(), c.message) << c.what;
  }
}

TEST_F(ChurchRowsWidgetTest, RetryLoadsTheShowcaseAgain) {
  foundation::FakeClock clock;
  int loads = 0;
  foundation::ProviderContainer container(std::vector<foundation::Override>{
      churchVitrineProvider(u"grace"_s).overrideWith([&loads](foundation::Ref ref) {
        ++loads;
        return failingShowcase(std::move(ref));
      })});
  auto watching = container.listen(
      churchVitrineProvider(u"grace"_s), [](const auto&, const auto&) {}, true);
  foundation::testing::settleUi(clock);
  ASSERT_EQ(loads, 1);
  const auto* body = new VitrineErrorBody(
      container, container.read(churchVitrineProvider(u"grace"_s)).error(), u"grace"_s, host("en"));
  ASSERT_NE(body->retryButton(), nullptr);
  static_cast<TapTarget*>(body->retryButton())->tap();
  foundation::testing::settleUi(clock);
  EXPECT_EQ(loads, 2);
}

TEST(ShowcaseLinksTest, OnlyWebLinksFromTheServerLeaveTheApp) {
  auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
  foundation::ProviderContainer container(
      std::vector<foundation::Override>{deepLinkExternalLinksProvider.overrideWithValue(
          std::make_shared<ExternalLinks>(launcher, QUrl(u"https://halvoren.app"_s)))});
  const std::pair<const char*, bool> cases[] = {
      {"https://youtu.be/dQw4w9WgXcQ", true},
      {"  http://example.org/course  ", true},
      {"HTTPS://EXAMPLE.ORG/visit", true},
      {"mailto:pastor@example.org", false},
      {"tel:+70000000000", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"halvoren://c/grace", false},
      {"//example.org/no-scheme", false},
      {"/relative/path", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& [link, opens] : cases) {
    launcher->opened.clear();
    EXPECT_EQ(openShowcaseLink(container, QString::fromUtf8(link)), opens) << link;
    EXPECT_EQ(launcher->opened.size(), opens ? 1 : 0) << link;
  }
}

}  // namespace
}  // namespace halvoren
