// The address suggestion card under a field, driven by the app-wide controller the way a form drives it: a
// harness passes every change of its text to the controller, shows the card while there are addresses and,
// on a choice, fills its text and dismisses.
#include "app/core/ui/suggestions/dadata_address_suggestions.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/contacts/application/dadata_suggest_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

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

// Answers every query at once with the streets that hold it.
class CannedSuggestions : public DaDataSuggestRepository {
 public:
  QCoro::Task<QList<api::DaDataAddressSuggestion>> suggestAddress(QString query) override {
    queries.append(query);
    QList<api::DaDataAddressSuggestion> out;
    for (const auto& s : streets) {
      if (s.value.contains(query, Qt::CaseInsensitive)) out.append(s);
    }
    co_return out;
  }
  QStringList queries;
  QList<api::DaDataAddressSuggestion> streets;
};

// What a form does with the controller: text in, card under the field, a choice fills the text.
class AddressFieldHarness : public QWidget {
 public:
  explicit AddressFieldHarness(foundation::ProviderContainer& container) : scope_(container, this) {
    auto* layout = new QVBoxLayout(this);
    list = new DaDataAddressSuggestions(this);
    layout->addWidget(list);
    layout->addStretch();
    list->setOnSelect([this](const api::DaDataAddressSuggestion& chosen) {
      text = chosen.value;
      scope_.read(daDataSuggestControllerProvider.notifier())->dismiss();
    });
    scope_.watch(daDataSuggestControllerProvider, [this](const DaDataSuggestState& state) {
      list->setSuggestions(state.activeTarget == DaDataSuggestTarget::address
                               ? state.addresses
                               : QList<api::DaDataAddressSuggestion>{});
    });
  }
  void type(const QString& typed) {
    text = typed;
    scope_.read(daDataSuggestControllerProvider.notifier())->onAddressQueryChanged(typed);
  }

  QString text;
  DaDataAddressSuggestions* list = nullptr;

 private:
  foundation::ConsumerScope scope_;
};

class DaDataAddressFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::shared_ptr<foundation::Clock> clock = clock_;
    std::shared_ptr<DaDataSuggestRepository> repository = repository_;
    container_ = std::make_unique<foundation::ProviderContainer>(
        std::vector<foundation::Override>{foundation::clockProvider.overrideWithValue(clock),
                                          daDataSuggestRepositoryProvider.overrideWithValue(repository)});
  }
  void TearDown() override {
    container_.reset();
    clearApplicationTheme();
  }
  void settle() {
    clock_->advance(0ms);
    foundation::testing::settleUi();
  }
  QStringList rowKeys(QWidget* root) const {
    QStringList out;
    for (auto* row : root->findChildren<TapTarget*>()) {
      if (row->objectName().startsWith(u"dadata-address-suggestion-"_s) && !row->isHidden())
        out.append(row->objectName());
    }
    return out;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<CannedSuggestions> repository_ = std::make_shared<CannedSuggestions>();
  std::unique_ptr<foundation::ProviderContainer> container_;
};

TEST_F(DaDataAddressFieldTest, AChoiceFillsTheFieldAndClosesTheList) {
  repository_->streets = {addressOf(u"г Москва, ул Тверская, д 1"_s, u"125009"_s, u"Москва"_s, u"f-1"_s),
                          addressOf(u"г Москва, ул Тверская, д 7"_s, u"125009"_s, u"Москва"_s, u"f-7"_s)};
  AddressFieldHarness form(*container_);
  form.resize(360, 500);
  form.show();
  settle();
  EXPECT_TRUE(form.list->isHidden());
  form.type(u"Тв"_s);
  form.type(u"Тверская"_s);
  settle();
  EXPECT_TRUE(form.list->isHidden()) << "nothing before the pause";
  clock_->advance(300ms);
  settle();
  EXPECT_EQ(repository_->queries, QStringList{u"Тверская"_s});
  ASSERT_FALSE(form.list->isHidden());
  EXPECT_EQ(rowKeys(form.list).size(), 2);

  auto* row = form.findChild<TapTarget*>(u"dadata-address-suggestion-f-7"_s);
  ASSERT_NE(row, nullptr);
  row->tap();
  settle();
  EXPECT_EQ(form.text, u"г Москва, ул Тверская, д 7"_s);
  EXPECT_TRUE(form.list->isHidden());
  EXPECT_EQ(container_->read(daDataSuggestControllerProvider), DaDataSuggestState{});
}

}  // namespace
}  // namespace halvoren
