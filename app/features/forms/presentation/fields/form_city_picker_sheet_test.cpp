// The city sheet over scripted suggestions and a fake clock: when it asks the directory (three letters,
// 300 ms after the last change), what it shows while typing, looking up and after, and what each row hands
// back.
#include "app/features/forms/presentation/fields/form_city_picker_sheet.h"

#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fields/form_fields_test_support.h"

#include "foundation/async/completer.h"
#include "foundation/async/shared_future.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

struct CitySheetScript {
  QStringList asked;
  QHash<QString, foundation::Completer<QList<FormCityAnswer>>> pending;
};
CitySheetScript* citySheetScript = nullptr;

QCoro::Task<QList<FormCityAnswer>> citySheetSuggestions(foundation::Ref, QString query) {
  citySheetScript->asked << query;
  auto completer = foundation::Completer<QList<FormCityAnswer>>();
  citySheetScript->pending.insert(query, completer);
  co_return co_await completer.future();
}

FormCityAnswer citySheetAnswer(const QString& value, std::optional<QString> region,
                               std::optional<QString> fiasId) {
  FormCityAnswer a;
  a.value = value;
  a.region = std::move(region);
  a.country = u"Russia"_s;
  a.fiasId = std::move(fiasId);
  return a;
}

class FormCityPickerSheetTest : public testing::FormFieldsTest {
 protected:
  FormCityPickerSheetTest() {
    citySheetScript = &script_;
    overrides_.push_back(citySuggestionsProvider.overrideWith(citySheetSuggestions));
  }
  ~FormCityPickerSheetTest() override {
    window_.reset();
    container_.reset();
    citySheetScript = nullptr;
  }

  // Opens the sheet over a host widget; its result lands in `result_`.
  void open(std::optional<FormCityAnswer> initial, const QString& language = u"en"_s) {
    show(
        [this, initial](foundation::ProviderContainer& c, QWidget* parent) {
          auto* host = new QWidget(parent);
          result_ = std::make_unique<foundation::SharedFuture<std::optional<FormCitySelection>>>(
              FormCityPickerSheet::show(host, c, initial, u"City"_s));
          return host;
        },
        language);
  }
  FormCityPickerSheet* sheet() { return window_->findChild<FormCityPickerSheet*>(); }
  void typeText(const QString& text) {
    sheet()->controller().setText(text);
    settle();
  }
  void wait(int ms) {
    clock_->advance(std::chrono::milliseconds(ms));
    settle();
  }
  bool shows(const QString& key) { return find(key) != nullptr; }
  std::optional<FormCitySelection> result() {
    settle();
    EXPECT_TRUE(result_->isReady());
    return result_->isReady() ? result_->result() : std::nullopt;
  }

  CitySheetScript script_;
  std::unique_ptr<foundation::SharedFuture<std::optional<FormCitySelection>>> result_;
};

TEST_F(FormCityPickerSheetTest, TwoLettersAskNothingAndAThirdAsksOnlyAfterAPause) {
  open(std::nullopt);
  EXPECT_TRUE(shows(u"form-city-type-more"_s));
  EXPECT_FALSE(shows(u"form-city-keep-typed"_s));
  EXPECT_FALSE(shows(u"form-city-clear"_s)) << "no answer to clear";
  typeText(u"Ka"_s);
  EXPECT_TRUE(shows(u"form-city-keep-typed"_s));
  EXPECT_TRUE(shows(u"form-city-type-more"_s));
  wait(1000);
  EXPECT_TRUE(script_.asked.isEmpty());

  typeText(u"Kaz"_s);
  wait(299);
  EXPECT_TRUE(script_.asked.isEmpty());
  EXPECT_FALSE(shows(u"form-city-type-more"_s));
  EXPECT_FALSE(shows(u"form-city-searching"_s));
  EXPECT_TRUE(shows(u"form-city-keep-typed"_s));
  typeText(u"Kaza"_s);
  wait(299);
  EXPECT_TRUE(script_.asked.isEmpty()) << "each change starts the pause again";
  wait(1);
  EXPECT_EQ(script_.asked, (QStringList{u"Kaza"_s}));
  EXPECT_TRUE(shows(u"form-city-searching"_s));
  EXPECT_FALSE(shows(u"form-city-option-f1"_s));

  script_.pending[u"Kaza"_s].complete(
      QList<FormCityAnswer>{citySheetAnswer(u"Kazan, Tatarstan"_s, u"Tatarstan"_s, u"f1"_s),
                            citySheetAnswer(u"Kazanka"_s, std::nullopt, std::nullopt)});
  settle();
  EXPECT_FALSE(shows(u"form-city-searching"_s));
  ASSERT_TRUE(shows(u"form-city-option-f1"_s));
  ASSERT_TRUE(shows(u"form-city-option-Kazanka"_s)) << "keyed by its value without a directory id";
  const auto details = find(u"form-city-option-f1"_s)->findChild<KitLabel*>(u"form-city-option-details"_s);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->text(), u"Russia"_s) << "the region is already in the value";
  click(u"form-city-option-f1"_s);
  const std::optional<FormCitySelection> picked = result();
  ASSERT_TRUE(picked && picked->answer);
  EXPECT_EQ(picked->answer->fiasId, u"f1"_s);
}

TEST_F(FormCityPickerSheetTest, BlanksOnlyShowTheHintAndKeepTypedSendsTheValueAlone) {
  open(std::nullopt, u"ru"_s);
  typeText(u"    "_s);
  wait(300);
  EXPECT_FALSE(shows(u"form-city-keep-typed"_s));
  auto* hint = qobject_cast<KitLabel*>(find(u"form-city-type-more"_s));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), u"Введите хотя бы три буквы названия"_s);
  typeText(u"  Sviyazhsk "_s);
  auto* keep = find(u"form-city-keep-typed"_s);
  ASSERT_NE(keep, nullptr);
  QStringList texts;
  for (auto* label : keep->findChildren<KitLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(u"Оставить «Sviyazhsk»"_s)) << texts.join(u'|').toStdString();
  click(u"form-city-keep-typed"_s);
  const std::optional<FormCitySelection> picked = result();
  ASSERT_TRUE(picked && picked->answer);
  EXPECT_EQ(picked->answer->toWire(), Json::parse(R"({"value":"Sviyazhsk"})"));
}

TEST_F(FormCityPickerSheetTest, AnAnswerIsShownLookedUpAtOnceAndCanBeCleared) {
  open(citySheetAnswer(u"Kazan"_s, std::nullopt, u"f1"_s));
  EXPECT_EQ(sheet()->controller().text(), u"Kazan"_s);
  EXPECT_EQ(script_.asked, (QStringList{u"Kazan"_s})) << "no pause for the initial value";
  EXPECT_TRUE(shows(u"form-city-clear"_s));
  script_.pending[u"Kazan"_s].complete(QList<FormCityAnswer>{});
  settle();
  click(u"form-city-clear"_s);
  const std::optional<FormCitySelection> picked = result();
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->answer, std::nullopt);
}

TEST_F(FormCityPickerSheetTest, AFailedLookupShowsNoSuggestionsAndDismissingGivesNothing) {
  open(std::nullopt);
  typeText(u"Kaz"_s);
  wait(300);
  script_.pending[u"Kaz"_s].completeError(std::make_exception_ptr(std::runtime_error("down")));
  settle();
  EXPECT_FALSE(shows(u"form-city-searching"_s));
  EXPECT_TRUE(shows(u"form-city-keep-typed"_s));
  for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
  EXPECT_EQ(result(), std::nullopt);
  wait(1000);  // a settle after the sheet has gone does nothing
}

}  // namespace
}  // namespace halvoren
