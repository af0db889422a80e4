// The church page's donation row: where it stands among the page's blocks, when it shows, and that its tap
// opens the sheet with the block already loaded.
#include "app/features/church/presentation/page/showcase_donation_row.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/church_vitrine_sections.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/giving/application/donation_providers.h"

#include "foundation/async/error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = ChurchVitrineSection::Kind;

DonationBlock blockWith(int methods) {
  DonationBlock b;
  b.headline = u"Give"_s;
  b.purposes = {{7, u"Roof"_s, std::nullopt, u"Donation for the roof"_s}};
  for (int i = 0; i < methods; ++i) b.methods.append(DonationMethod{i + 1, {}, {}, {}, {}});
  return b;
}

class ShowcaseDonationRowTest : public testing::ScreenFixture {
 protected:
  void open(std::function<std::optional<DonationBlock>()> answer) {
    answer_ = std::move(answer);
    std::vector<foundation::Override> o;
    auto* self = this;
    o.push_back(donationBlockProvider.overrideWith(
        [self](foundation::Ref, QString slug) { return self->blockFor(std::move(slug)); }));
    o.push_back(churchDonationSheetOpenerProvider.overrideWithValue(ChurchDonationSheetOpener(
        [self](QWidget*, foundation::ProviderContainer&, DonationBlock block, QString slug) {
          self->opened_.append({std::move(block), std::move(slug)});
        })));
    start(std::move(o));
    row_ = place(new ShowcaseDonationRow(*container_, u"grace"_s));
  }
  QCoro::Task<std::optional<DonationBlock>> blockFor(QString slug) {
    asked_.append(slug);
    co_await clock_.delay(1s);
    co_return answer_();
  }

  std::function<std::optional<DonationBlock>()> answer_;
  QStringList asked_;
  QList<std::pair<DonationBlock, QString>> opened_;
  ShowcaseDonationRow* row_ = nullptr;
};

TEST_F(ShowcaseDonationRowTest, TheRowComesAfterTheQuestionsWhenTheChurchHasABlock) {
  ChurchShowcase s;
  s.slug = u"grace"_s;
  s.askQuestionEnabled = false;
  s.hasPublicSmallGroups = true;
  s.questionTopics = {ShowcaseQuestionTopic{}};
  s.hasDonationBlock = true;
  EXPECT_EQ(churchVitrineSections(s, VitrineJoinAffordance::none).at(3).kind, Kind::donation);
  EXPECT_EQ(churchVitrineSections(s, VitrineJoinAffordance::none).at(2).kind, Kind::questionTopic);
  s.hasDonationBlock = false;
  for (const ChurchVitrineSection& section : churchVitrineSections(s, VitrineJoinAffordance::none))
    EXPECT_NE(section.kind, Kind::donation);
}

TEST_F(ShowcaseDonationRowTest, ShownOnlyForALoadedBlockWithAWayToGive) {
  struct Case {
    const char* what;
    std::function<std::optional<DonationBlock>()> answer;
    bool shows;
  };
  const Case cases[] = {
      {"no block", [] { return std::optional<DonationBlock>(); }, false},
      {"purposes and texts but no method", [] { return std::optional<DonationBlock>(blockWith(0)); }, false},
      {"a method that carries nothing", [] { return std::optional<DonationBlock>(blockWith(1)); }, true},
      {"a failure", []() -> std::optional<DonationBlock> { throw foundation::StateError(u"offline"_s); },
       false},
  };
  for (const Case& c : cases) {
    open(c.answer);
    EXPECT_FALSE(shown(u"showcase-donation-row"_s)) << c.what << ": nothing while it loads";
    clock_.advance(1s);
    settle();
    EXPECT_EQ(shown(u"showcase-donation-row"_s), c.shows) << c.what;
    EXPECT_EQ(row_->isVisible(), c.shows) << c.what;
  }
  EXPECT_EQ(asked_, QStringList(4, u"grace"_s));
}

TEST_F(ShowcaseDonationRowTest, ATapOpensTheSheetWithTheLoadedBlock) {
  open([] { return std::optional<DonationBlock>(blockWith(2)); });
  clock_.advance(1s);
  settle();
  const auto* row = find<ShowcaseActionRow>(u"showcase-donation-row"_s);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->title(), u"Donate"_s);
  EXPECT_EQ(row->subtitle(), u"Support the organization"_s);
  foundation::testing::clickCentre(row->row(), u"showcase-donation-row"_s);
  settle();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].first, blockWith(2));
  EXPECT_EQ(opened_[0].second, u"grace"_s);
  EXPECT_EQ(asked_.size(), 1) << "the sheet gets the block; nothing loads it again";
}

}  // namespace
}  // namespace halvoren
