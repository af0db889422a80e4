// The address suggestion card: its subtitles, its row keys, the cap on its height and its own surface.
#include "app/core/ui/suggestions/dadata_address_suggestions.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::DaDataAddressSuggestion addressOf(QString value, std::optional<QString> postalCode = std::nullopt,
                                       std::optional<QString> region = std::nullopt,
                                       std::optional<QString> fiasId = std::nullopt) {
  api::DaDataAddressSuggestion s;
  s.value = std::move(value);
  s.postalCode = std::move(postalCode);
  s.region = std::move(region);
  s.fiasId = std::move(fiasId);
  return s;
}

class DaDataAddressSuggestionsTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
  QStringList rowKeys(QWidget* root) const {
    QStringList out;
    for (auto* row : root->findChildren<TapTarget*>()) {
      if (row->objectName().startsWith(u"dadata-address-suggestion-"_s) && !row->isHidden())
        out.append(row->objectName());
    }
    return out;
  }
};

TEST_F(DaDataAddressSuggestionsTest, TheSubtitleJoinsThePostalCodeAndTheRegionWhenGiven) {
  struct Case {
    std::optional<QString> postalCode;
    std::optional<QString> region;
    std::optional<QString> subtitle;
  };
  const Case cases[] = {
      {u"125009"_s, u"Москва"_s, u"125009 · Москва"_s}, {std::nullopt, u"Москва"_s, u"Москва"_s},
      {u"125009"_s, std::nullopt, u"125009"_s},         {u"  "_s, u"Москва"_s, u"Москва"_s},
      {std::nullopt, std::nullopt, std::nullopt},       {u""_s, u""_s, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaDataAddressSuggestions::subtitleOf(addressOf(u"x"_s, c.postalCode, c.region)), c.subtitle)
        << c.subtitle.value_or(u"(none)"_s).toStdString();
  }
}

TEST_F(DaDataAddressSuggestionsTest, RowsAreKeyedByTheirRegisterIdElseTheirTextAndTheCardStaysLow) {
  DaDataAddressSuggestions list;
  list.resize(360, 400);
  list.setSuggestions({addressOf(u"ул Тверская, 1"_s, u"125009"_s, u"Москва"_s, u"f-1"_s),
                       addressOf(u"Baker Street, 221B"_s)});
  EXPECT_FALSE(list.isHidden());
  EXPECT_EQ(rowKeys(&list), (QStringList{u"dadata-address-suggestion-f-1"_s,
                                         u"dadata-address-suggestion-Baker Street, 221B"_s}));
  const int two = list.heightForWidth(360);
  EXPECT_GT(two, 4);
  EXPECT_LE(two, 4 + DaDataAddressSuggestions::kMaxHeight);

  QList<api::DaDataAddressSuggestion> many;
  for (int i = 0; i < 20; ++i)
    many.append(addressOf(u"ул Садовая, %1"_s.arg(i + 1), u"101000"_s, u"Москва"_s));
  list.setSuggestions(many);
  EXPECT_EQ(list.heightForWidth(360), 4 + DaDataAddressSuggestions::kMaxHeight) << "it scrolls inside";

  list.setSuggestions({});
  EXPECT_TRUE(list.isHidden());
  EXPECT_EQ(list.heightForWidth(360), 0);
}

TEST_F(DaDataAddressSuggestionsTest, TheRowsStandOnTheCardsSurfaceInBothThemes) {
  for (const HalvorenTheme& theme : {HalvorenTheme::light(), HalvorenTheme::dark()}) {
    setApplicationTheme(theme);
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    page.setPalette(palette);
    page.resize(360, 300);
    auto* list = new DaDataAddressSuggestions(&page);
    list->setSuggestions({addressOf(u"ул Тверская, 1"_s, u"125009"_s, u"Москва"_s, u"f-1"_s)});
    list->setGeometry(0, 0, 360, list->heightForWidth(360));
    const QImage shot = page.grab().toImage();
    // Right of the text, inside the rounded card: the card's surface, not the page under it.
    const QColor seen = shot.pixelColor(340, list->height() / 2);
    EXPECT_EQ(seen.rgb(), colors(list).surface.rgb()) << (theme.isDark() ? "dark" : "light");
  }
}

}  // namespace
}  // namespace halvoren
