#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/inputs/otp_field.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/pickers/country_picker_sheet.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren::gallery {

namespace gallery_inputs {
namespace {

// Controllers live as long as the stage.
TextEditingController* text(QWidget* stage, const QString& value = {}) {
  return new TextEditingController(value, stage);
}

const auto noTap = [] {};

// A stand-in for a screen's own top bar behind the in-list search.
class IdleBar : public QWidget {
 public:
  QSize sizeHint() const override { return QSize(375, 60); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(kitColors(this).labelPrimary);
    p.setFont(kitFont(this, TextStyles::headline));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Chats"));
  }
};

QList<GalleryEntry> textFields() {
  return {
      {QStringLiteral("text-field"), {375, 560}, [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->addWidget(new HalvorenTextField(QStringLiteral("First name"), text(stage)));
         auto* username =
             new HalvorenTextField(QStringLiteral("Username"), text(stage, QStringLiteral("anna")));
         username->setPrefixText(QStringLiteral("@"));
         username->setStatus(TextFieldStatus::valid);
         username->setHelperText(QStringLiteral("Others find you by it"));
         c->addWidget(username);
         auto* password =
             new HalvorenTextField(QStringLiteral("Password"), text(stage, QStringLiteral("secret")));
         password->setObscureText(true);
         password->setShowObscureToggle(true);
         password->setErrorText(QStringLiteral("At least 8 characters"));
         c->addWidget(password);
         auto* about = new HalvorenTextField(
             QStringLiteral("About"),
             text(stage, QString::fromUtf8(
                             "Choir, youth group "
                             "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7")));
         about->setMaxLines(3);
         about->setMaxLength(255);
         about->setShowCounter(true);
         c->addWidget(about);
         auto* disabled =
             new HalvorenTextField(QStringLiteral("Church"), text(stage, QStringLiteral("Grace")));
         disabled->setEnabled(false);
         c->addWidget(disabled);
         c->addStretch();
       }}};
}

QList<GalleryEntry> searchFields() {
  return {
      {QStringLiteral("search-field"),
       {375, 160},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* empty = new HalvorenSearchField(text(stage));
         empty->setHint(QStringLiteral("Search"));
         c->addWidget(empty);
         c->addWidget(new HalvorenSearchField(text(stage, QStringLiteral("Moscow"))));
         c->addStretch();
       }},
      {QStringLiteral("list-search"),
       {375, 260},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 0, 0, 0);
         auto* idle = new ListSearchController(stage);
         c->addWidget(new ListSearchTopBar(idle, QStringLiteral("Search chats"), QStringLiteral("Cancel"),
                                           new IdleBar));
         c->addWidget(new ListSearchRow(idle, QStringLiteral("Search chats")));
         auto* active = new ListSearchController(stage);
         active->activate();
         active->textController().setText(QStringLiteral("youth"));
         c->addWidget(new ListSearchTopBar(active, QStringLiteral("Search chats"), QStringLiteral("Cancel"),
                                           new IdleBar));
         c->addStretch();
       }},
      {QStringLiteral("list-search-empty"),
       {375, 300},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 0, 0, 0);
         c->addWidget(new ListSearchEmpty(QStringLiteral("Nothing found"), 40));
       }},
  };
}

QList<GalleryEntry> choices() {
  return {
      {QStringLiteral("segmented-bar"),
       {375, 330},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 16, 0, 16);
         c->addWidget(new HalvorenSegmentedBar(
             {{.label = QStringLiteral("My"), .icon = Icons::checkCircle, .showDot = true},
              {.label = QStringLiteral("All"), .badgeCount = 12},
              {.label = QStringLiteral("Done")}},
             0, [](int) {}));
         auto* strip = new HalvorenSegmentedBar({{.label = QStringLiteral("All chats")},
                                                 {.label = QStringLiteral("Groups"), .badgeCount = 3},
                                                 {.label = QStringLiteral("Ministries")},
                                                 {.label = QStringLiteral("Personal"), .showDot = true},
                                                 {.label = QStringLiteral("Archive")}},
                                                1, [](int) {});
         strip->setScrollable(true);
         c->addWidget(strip);
         auto* compact = new HalvorenSegmentedBar({{.icon = Icons::magnifyingGlass},
                                                   {.icon = Icons::info, .badgeCount = 5},
                                                   {.icon = Icons::lock}},
                                                  0, [](int) {});
         compact->setScrollable(true);
         compact->setCompact(true);
         c->addWidget(compact);
         auto* header = new SliverSegmentedBarHeader;
         header->setDelegate(
             {{{.label = QStringLiteral("Upcoming")}, {.label = QStringLiteral("Past")}}, 0, [](int) {}});
         c->addWidget(header);
         c->addStretch();
       }},
      {QStringLiteral("choice-pills"),
       {375, 240},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* single = new HalvorenChoicePills({{QStringLiteral("day"), QStringLiteral("Daily")},
                                                 {QStringLiteral("week"), QStringLiteral("Weekly")},
                                                 {QStringLiteral("month"), QStringLiteral("Monthly")},
                                                 {QStringLiteral("year"), QStringLiteral("Yearly")}});
         single->setSingleChoice(QStringLiteral("week"), [](const QString&) {});
         c->addWidget(single);
         auto* multi = new HalvorenChoicePills({{QStringLiteral("mon"), QStringLiteral("Mon")},
                                                {QStringLiteral("tue"), QStringLiteral("Tue")},
                                                {QStringLiteral("wed"), QStringLiteral("Wed")},
                                                {QStringLiteral("thu"), QStringLiteral("Thu")},
                                                {QStringLiteral("fri"), QStringLiteral("Fri")},
                                                {QStringLiteral("sat"), QStringLiteral("Sat")},
                                                {QStringLiteral("sun"), QStringLiteral("Sun")}});
         multi->setMultipleChoice({QStringLiteral("mon"), QStringLiteral("thu")}, [](const QString&) {});
         c->addWidget(multi);
         c->addWidget(new HalvorenChoicePills({{QStringLiteral("x"), QStringLiteral("Without a callback")}}));
         c->addStretch();
       }},
  };
}

QList<GalleryEntry> codesAndPhones() {
  return {
      {QStringLiteral("otp-field"),
       {375, 230},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* typing = new OtpField(text(stage, QStringLiteral("123")));
         typing->setFixedSize(338, 52);
         c->addWidget(typing);
         auto* wrong = new OtpField(text(stage, QStringLiteral("654321")));
         wrong->setFixedSize(338, 52);
         wrong->setHasError(true);
         c->addWidget(wrong);
         auto* disabled = new OtpField(text(stage, QStringLiteral("12")));
         disabled->setFixedSize(338, 52);
         disabled->setEnabled(false);
         c->addWidget(disabled);
         c->addStretch();
       }},
      {QStringLiteral("phone-field"),
       {375, 260},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         const Country russia = *countryByIsoCode(QStringLiteral("RU"));
         auto* empty = new PhoneField(text(stage), russia);
         empty->setOnCountryTap(noTap);
         c->addWidget(empty);
         auto* filled = new PhoneField(text(stage, QStringLiteral("(900) 123-45-67")), russia);
         filled->setOnCountryTap(noTap);
         c->addWidget(filled);
         auto* error =
             new PhoneField(text(stage, QStringLiteral("(10) 12")), *countryByIsoCode(QStringLiteral("AM")));
         error->setOnCountryTap(noTap);
         error->setErrorText(QStringLiteral("Enter the full number"));
         c->addWidget(error);
         c->addStretch();
       }},
      {QStringLiteral("country-picker"),
       {375, 700},
       [](QWidget* stage) {
         foundation::spawn(showCountryPickerSheet(stage, countryByIsoCode(QStringLiteral("RU"))),
                           QStringLiteral("[gallery]"));
       }},
  };
}

}  // namespace
}  // namespace gallery_inputs

QList<GalleryEntry> inputsGalleryEntries() {
  using namespace gallery_inputs;
  QList<GalleryEntry> all;
  for (const auto& group : {textFields(), searchFields(), choices(), codesAndPhones()}) all.append(group);
  return all;
}

}  // namespace halvoren::gallery
