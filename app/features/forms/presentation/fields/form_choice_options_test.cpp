// The context options and their details: seats and closed-option texts in both languages, when "Details"
// is offered, the people line, an unavailable option that cannot be chosen but still opens its details.
#include "app/features/forms/presentation/fields/form_choice_options.h"

#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/forms/presentation/fields/form_compact_radio.h"
#include "app/features/forms/presentation/fields/form_fields_test_support.h"
#include "app/features/forms/presentation/fields/form_option_details_sheet.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

FormFieldOptionView choiceOption(bool available = true) {
  FormFieldOptionView o;
  o.value = u"s1"_s;
  o.label = u"Session 1"_s;
  o.available = available;
  return o;
}

FormFieldOptionPersonView choicePerson(const QString& name) {
  FormFieldOptionPersonView p;
  p.name = name;
  return p;
}

TEST(FormChoiceOptionsTest, StatusTextsBySeatsAndReasonInBothLanguages) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    const char* what;
    FormFieldOptionView option;
    std::optional<QString> english;
    std::optional<QString> russian;
  };
  auto seats = [](qint64 n) {
    FormFieldOptionView o = choiceOption();
    o.seatsLeft = n;
    o.seatsLow = true;  // the count wins over the flag
    return o;
  };
  FormFieldOptionView low = choiceOption();
  low.seatsLow = true;
  FormFieldOptionView full = choiceOption(false);
  full.unavailableReason = u"NO_SEATS"_s;
  full.seatsLeft = 4;
  const Case cases[] = {
      {"one seat", seats(1), u"1 seat left"_s, u"Осталось 1 место"_s},
      {"three seats", seats(3), u"3 seats left"_s, u"Осталось 3 места"_s},
      {"five seats", seats(5), u"5 seats left"_s, u"Осталось 5 мест"_s},
      {"none left yet available", seats(0), u"0 seats left"_s, u"Осталось 0 мест"_s},
      {"few seats", low, u"Only a few seats left"_s, u"Осталось мало мест"_s},
      {"nothing to say", choiceOption(), std::nullopt, std::nullopt},
      {"no seats", full, u"No seats left"_s, u"Мест нет"_s},
      {"closed without a reason", choiceOption(false), u"Unavailable"_s, u"Недоступно"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formOptionStatusText(en, c.option), c.english) << c.what;
    EXPECT_EQ(formOptionStatusText(ru, c.option), c.russian) << c.what;
  }
}

TEST(FormChoiceOptionsTest, DetailsNeedADescriptionOrPeopleAndThePeopleLineNamesTwo) {
  FormFieldOptionView blank = choiceOption();
  blank.description = u"   "_s;
  blank.tags = {u"Youth"_s};
  blank.note = u"Hall B"_s;
  EXPECT_FALSE(formOptionHasDetails(blank)) << "blanks, tags and a note give no details";
  FormFieldOptionView described = blank;
  described.description = u" Bring a Bible "_s;
  EXPECT_TRUE(formOptionHasDetails(described));
  FormFieldOptionView people = blank;
  people.people = {choicePerson(u"Anna"_s), choicePerson(u"Boris"_s), choicePerson(u"Clara"_s)};
  EXPECT_TRUE(formOptionHasDetails(people));
  EXPECT_EQ(formOptionPeopleText(people.people), u"\u2068Anna\u2069, \u2068Boris\u2069, +1"_s);
  EXPECT_EQ(formOptionPeopleText({choicePerson(u"Anna"_s)}), u"\u2068Anna\u2069"_s);
}

class FormContextOptionRowTest : public testing::FormFieldsTest {};

TEST_F(FormContextOptionRowTest, AnUnavailableOptionCannotBeChosenButOpensItsDetails) {
  FormFieldOptionView option = choiceOption(false);
  option.unavailableReason = u"NO_SEATS"_s;
  option.description = u"Two hours of worship"_s;
  option.people = {choicePerson(u"Anna Petrova"_s), choicePerson(u"Boris"_s), choicePerson(u"Clara"_s)};
  int selected = 0;
  int details = 0;
  QWidget* row = nullptr;
  show([&](foundation::ProviderContainer&, QWidget* parent) {
    row = buildFormContextOptionRow(
        option, std::nullopt, FormsFieldsStrings::of(parent), [&] { ++selected; }, [&] { ++details; },
        parent);
    row->setObjectName(u"row"_s);
    return row;
  });
  click(u"row"_s);
  auto* radio = row->findChild<FormCompactRadio*>();
  ASSERT_NE(radio, nullptr);
  EXPECT_FALSE(radio->isEnabled());
  EXPECT_EQ(selected, 0);
  click(u"form-option-details-s1"_s);
  EXPECT_EQ(details, 1);
  EXPECT_EQ(testing::badlyReadControls(row), QStringList()) << "the option's controls as a reader finds them";
  auto* status = qobject_cast<KitLabel*>(find(u"form-option-status"_s));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), u"No seats left"_s);
  auto* people = qobject_cast<KitLabel*>(find(u"form-option-people"_s));
  ASSERT_NE(people, nullptr);
  EXPECT_EQ(people->text(), u"\u2068Anna Petrova\u2069, \u2068Boris\u2069, +1"_s);
}

TEST_F(FormContextOptionRowTest, TheDetailsSheetShowsTheOptionAndItsPeople) {
  FormFieldOptionView option = choiceOption(false);
  option.description = u"  Two hours of worship "_s;
  option.tags = {u"Youth"_s, u"Music"_s};
  FormFieldOptionPersonView lead = choicePerson(u"Anna Petrova"_s);
  lead.role = u" Leader "_s;
  lead.bio = u"Sings."_s;
  option.people = {lead, choicePerson(u"Boris"_s)};
  show([&](foundation::ProviderContainer&, QWidget* parent) {
    auto* host = new QWidget(parent);
    foundation::spawn(showFormOptionDetailsSheet(host, option), u"[Test]"_s);
    return host;
  });
  ASSERT_NE(find(u"form-option-details-sheet"_s), nullptr);
  QStringList texts;
  for (auto* label : find(u"form-option-details-sheet"_s)->findChildren<KitLabel*>()) texts << label->text();
  EXPECT_EQ(texts, (QStringList{u"Youth · Music"_s, u"Two hours of worship"_s, u"Anna Petrova"_s, u"Leader"_s,
                                u"Sings."_s, u"Boris"_s, u"Unavailable"_s}));
}

// Records what was asked for and answers at once with a small picture.
class FormOptionRecordingImages : public AvatarImages {
 public:
  MediaUrlBases urlBases() const override { return {u"https://api.test"_s, u"https://cdn.test"_s}; }
  std::optional<QImage> cached(const QString&, const std::optional<QString>&, int) const override {
    return std::nullopt;
  }
  QCoro::Task<QImage> load(QString url, std::optional<QString> cacheKey, int) override {
    asked.append({url, cacheKey});
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    co_return image;
  }
  QList<std::pair<QString, std::optional<QString>>> asked;
};

TEST_F(FormContextOptionRowTest, PhotosOnForeignHostsLoadWithoutTheTokenAndPlainHttpOnesNotAtAll) {
  auto images = std::make_shared<FormOptionRecordingImages>();
  FormFieldOptionView option = choiceOption();
  for (const QString& photo :
       {u"https://api.test/p/a.jpg"_s, u"https://img.other.org/b.jpg"_s, u"http://img.other.org/c.jpg"_s,
        u" /media/d.jpg "_s, u"https://cdn.test/e.jpg"_s}) {
    FormFieldOptionPersonView person = choicePerson(photo);
    person.photoUrl = photo;
    option.people.append(person);
  }
  show([&](foundation::ProviderContainer&, QWidget* parent) {
    setAvatarImages(parent, images);
    return new FormOptionDetailsSheetBody(option, parent);
  });
  const QList<std::pair<QString, std::optional<QString>>> expected = {
      {u"https://api.test/p/a.jpg"_s, u"form-option:https://api.test/p/a.jpg"_s},
      {u"https://img.other.org/b.jpg"_s, std::nullopt},
      {u"https://api.test/media/d.jpg"_s, u"form-option:https://api.test/media/d.jpg"_s},
      {u"https://cdn.test/e.jpg"_s, u"form-option:https://cdn.test/e.jpg"_s},
  };
  EXPECT_EQ(images->asked, expected);
}

}  // namespace
}  // namespace halvoren
