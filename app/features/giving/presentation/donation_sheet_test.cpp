// The donation sheet over a fixed block: which elements a block shows, the amounts in the language's number
// pattern, the QR card's requests (one per amount the giver settles on), saving the code, the payment links
// that may leave the client, and the texts copied and shared.
#include "app/features/giving/presentation/donation_sheet.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/full_width_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/giving/presentation/donation_links.h"
#include "app/features/giving/presentation/donation_qr_card.h"
#include "app/features/giving/presentation/donation_qr_save.h"
#include "app/features/giving/presentation/donation_sheet_body.h"

#include "foundation/async/error.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/ports/share_sheet.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kFailingPurpose = 66;

DonationRequisites graceRequisites() {
  return {u"Grace Church"_s,        u"7701234567"_s, u""_s,        u"40703810"_s,
          u"Bank of the Capital"_s, u"044525225"_s,  u"30101810"_s};
}

DonationBlock fullBlock() {
  DonationBlock b;
  b.headline = u"Give to Grace"_s;
  b.description = u"  Every gift helps.  "_s;
  b.thanksText = u"Thank you!"_s;
  b.disclaimer = u"Donations are voluntary."_s;
  b.purposes = {{7, u"Roof"_s, u"The new roof"_s, u"Donation for the roof"_s},
                {8, u"Missions"_s, std::nullopt, u"Donation for missions"_s},
                {kFailingPurpose, u"Broken"_s, std::nullopt, u"x"_s}};
  DonationMethod bank;
  bank.id = 3;
  bank.requisites = graceRequisites();
  DonationMethod card;
  card.id = 5;
  card.title = u" By card "_s;
  card.link = DonationLink{u"https://pay.example/grace"_s, u"  "_s};
  card.infoText = u"Cards of every bank."_s;
  DonationMethod bad;
  bad.id = 6;
  bad.link = DonationLink{u"javascript:alert(1)"_s, u"PayCo"_s};
  b.methods = {bank, card, bad};
  return b;
}

DonationBlock linkOnlyBlock() {
  DonationBlock b;
  b.disclaimer = QString();
  b.purposes = {{7, u"Roof"_s, std::nullopt, u"Donation for the roof"_s}};
  DonationMethod card;
  card.id = 5;
  card.link = DonationLink{u"https://pay.example/grace"_s, std::nullopt};
  b.methods = {card};
  return b;
}

class DonationSheetTest : public testing::ScreenFixture {
 protected:
  void open(DonationBlock block, const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    auto* self = this;
    o.push_back(donationQrPayloadProvider.overrideWith(
        [self](foundation::Ref, DonationQrKey key) { return self->payloadFor(std::move(key)); }));
    o.push_back(clipboardProvider.overrideWithValue(clipboard_));
    o.push_back(shareSheetProvider.overrideWithValue(share_));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(donationQrSavePathChooserProvider.overrideWithValue(
        DonationQrSavePathChooser([self](QWidget*, const QString& suggested) -> std::optional<QString> {
          self->suggested_.append(suggested);
          if (!self->savePath_) return std::nullopt;
          return *self->savePath_;
        })));
    start(std::move(o), QSize(420, 900), QLocale(QString::fromLatin1(language)));
    body_ = place(new DonationSheetBody(*container_, u"grace"_s, std::move(block)));
  }

  QCoro::Task<QString> payloadFor(DonationQrKey key) {
    asked_.append(key);
    co_await clock_.delay(latency_);
    if (key.purposeId == kFailingPurpose)
      throw foundation::StateError(u"Empty donation QR payload for grace"_s);
    co_return u"PAY|"_s + QString::number(key.purposeId.value_or(0)) + u"|"_s +
        QString::number(key.methodId.value_or(0)) + u"|"_s + QString::number(key.amountKopecks.value_or(0));
  }

  void typeAmount(const QString& text) {
    auto* field = find<HalvorenTextField>(u"donation-amount-field"_s);
    ASSERT_NE(field, nullptr);
    QWidget* editor = field->input()->editor();
    editor->setFocus();
    for (const QChar c : text) {
      QTest::keyClicks(editor, QString(c));
      clock_.advance(120ms);  // typing, well inside the settle time
      foundation::testing::settleUi();
    }
  }

  QString pillLabel(const QString& key) { return find(key) ? find(key)->accessibleName() : u"(none)"_s; }

  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeShareSheet> share_ = std::make_shared<foundation::FakeShareSheet>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  QList<DonationQrKey> asked_;
  foundation::Duration latency_{0};
  QStringList suggested_;
  std::optional<QString> savePath_;
  DonationSheetBody* body_ = nullptr;
};

TEST_F(DonationSheetTest, WhatEachBlockShows) {
  struct Case {
    const char* what;
    DonationBlock block;
    QStringList shown;
    QStringList absent;
  };
  const Case cases[] = {
      {"bank, link and information",
       fullBlock(),
       {u"donation-description"_s, u"donation-purpose-7"_s, u"donation-purpose-8"_s,
        u"donation-purpose-description"_s, u"donation-amount-none"_s, u"donation-amount-500"_s,
        u"donation-amount-5000"_s, u"donation-amount-custom"_s, u"donation-qr-card"_s,
        u"donation-purpose-text"_s, u"donation-requisite-INN"_s, u"donation-info-5"_s, u"donation-thanks"_s,
        u"donation-disclaimer"_s, u"donation-link-5"_s, u"donation-link-6"_s, u"donation-copy-requisites"_s,
        u"donation-share"_s, u"donation-save-qr"_s},
       {u"donation-amount-field"_s, u"donation-requisite-KPP"_s, u"donation-info-3"_s}},
      {"a link alone, one purpose",
       linkOnlyBlock(),
       {u"donation-purpose-text"_s, u"donation-disclaimer"_s, u"donation-link-5"_s, u"donation-share"_s},
       {u"donation-purpose-7"_s, u"donation-amount-none"_s, u"donation-qr-card"_s,
        u"donation-requisite-INN"_s, u"donation-copy-requisites"_s, u"donation-save-qr"_s,
        u"donation-description"_s, u"donation-thanks"_s}},
  };
  for (const Case& c : cases) {
    open(c.block);
    for (const QString& key : c.shown) EXPECT_TRUE(shown(key)) << c.what << ": " << key.toStdString();
    for (const QString& key : c.absent) EXPECT_FALSE(shown(key)) << c.what << ": " << key.toStdString();
  }
  open(fullBlock());
  EXPECT_EQ(find<KitLabel>(u"donation-description"_s)->text(), u"Every gift helps."_s);
  EXPECT_EQ(find<HalvorenInfoRow>(u"donation-purpose-text"_s)->value(), u"Donation for the roof"_s);
  EXPECT_EQ(find<FullWidthButton>(u"donation-link-5"_s)->label(), u"Transfer via link"_s)
      << "a provider label of spaces";
  EXPECT_EQ(find<FullWidthButton>(u"donation-link-6"_s)->label(), u"Transfer via \u2068PayCo\u2069"_s);
  EXPECT_EQ(donationSheetTitle(fullBlock(), u"Donate"_s), u"Give to Grace"_s);
  EXPECT_EQ(donationSheetTitle(linkOnlyBlock(), u"Donate"_s), u"Donate"_s);
}

TEST_F(DonationSheetTest, AmountsAndRequisiteKeysFollowTheLanguage) {
  struct Case {
    const char* language;
    QString preset1000;
    QString preset5000;
    QString innKey;
  };
  const Case cases[] = {
      {"en", u"1,000 ₽"_s, u"5,000 ₽"_s, u"donation-requisite-INN"_s},
      {"ru", u"1\u00a0000 ₽"_s, u"5\u00a0000 ₽"_s, u"donation-requisite-ИНН"_s},
  };
  for (const Case& c : cases) {
    open(fullBlock(), c.language);
    EXPECT_EQ(pillLabel(u"donation-amount-1000"_s), c.preset1000) << c.language;
    EXPECT_EQ(pillLabel(u"donation-amount-5000"_s), c.preset5000) << c.language;
    EXPECT_EQ(pillLabel(u"donation-amount-500"_s), u"500 ₽"_s) << c.language;
    EXPECT_TRUE(shown(c.innKey)) << c.language;
    EXPECT_TRUE(shown(u"donation-amount-none"_s)) << "other keys stay the same in " << c.language;
  }
}

TEST_F(DonationSheetTest, PillsAskAtOnceAndATypedAmountOnceItSettles) {
  open(fullBlock());
  ASSERT_EQ(asked_.size(), 1);
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 7, 3, std::nullopt})) << "first purpose, no amount";

  click(u"donation-amount-500"_s);
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 7, 3, 50'000}));
  click(u"donation-purpose-8"_s);
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 8, 3, 50'000}));
  const qsizetype beforeTyping = asked_.size();

  click(u"donation-amount-custom"_s);
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 8, 3, std::nullopt})) << "an empty custom text";
  const qsizetype afterCustom = asked_.size();
  EXPECT_EQ(afterCustom, beforeTyping + 1);
  typeAmount(u"1500"_s);
  EXPECT_EQ(body_->amountKopecks(), 150'000);
  EXPECT_EQ(asked_.size(), afterCustom) << "no request while typing";
  clock_.advance(kDonationAmountSettleDelay - 120ms - 1ms);
  settle();
  EXPECT_EQ(asked_.size(), afterCustom);
  clock_.advance(1ms);
  settle();
  ASSERT_EQ(asked_.size(), afterCustom + 1) << "one request for the settled amount";
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 8, 3, 150'000}));
  EXPECT_EQ(body_->qrKey(), asked_.last());

  // Leaving the custom amount keeps its text, which comes back with it.
  click(u"donation-amount-none"_s);
  EXPECT_FALSE(shown(u"donation-amount-field"_s));
  click(u"donation-amount-custom"_s);
  ASSERT_TRUE(shown(u"donation-amount-field"_s));
  EXPECT_EQ(find<HalvorenTextField>(u"donation-amount-field"_s)->input()->controller()->text(), u"1500"_s);
  EXPECT_EQ(body_->qrKey(), (DonationQrKey{u"grace"_s, 8, 3, 150'000}));
}

// A pill pressed by keyboard, held as a hand holds it, builds the sheet's page again: the keyboard is on the
// new page's pill of the same name, heard once, never on a control on its way out nor on the sheet's first
// control.
TEST_F(DonationSheetTest, APillPressedByKeyboardKeepsTheKeyboardOnItsNamesakeOnTheNewPage) {
  open(fullBlock());
  for (const QString& key : {u"donation-amount-500"_s, u"donation-purpose-8"_s, u"donation-amount-none"_s}) {
    SCOPED_TRACE(key.toStdString());
    QPointer<QWidget> pressed = focusOn(key);
    ASSERT_NE(pressed, nullptr);
    const testing::FocusTrail trail;
    holdSpace();
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(foundation::testing::tabStopKey(focused), key)
        << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
    EXPECT_NE(focused, pressed.data()) << "the page was not built again";
    EXPECT_EQ(trail.heard().size(), 1) << trail.heard().join(u" | "_s).toStdString();
    EXPECT_TRUE(trail.allNamed()) << trail.heard().join(u" | "_s).toStdString();
  }
}

TEST_F(DonationSheetTest, TheFieldTakesOnlyDigitsUpToTen) {
  open(fullBlock());
  click(u"donation-amount-custom"_s);
  typeAmount(u"12a3-4.5"_s);
  EXPECT_EQ(find<HalvorenTextField>(u"donation-amount-field"_s)->input()->controller()->text(), u"12345"_s);
  typeAmount(u"678901"_s);
  EXPECT_EQ(find<HalvorenTextField>(u"donation-amount-field"_s)->input()->controller()->text(),
            u"1234567890"_s);
  EXPECT_EQ(body_->amountKopecks(), std::nullopt) << "above 1,000,000,000 roubles";
}

TEST_F(DonationSheetTest, TheCardShowsTheSpinnerThenTheCodeOrTheError) {
  latency_ = 1s;
  open(fullBlock());
  EXPECT_FALSE(shown(u"donation-qr"_s));
  EXPECT_FALSE(shown(u"donation-qr-error"_s));
  clock_.advance(1s);
  settle();
  ASSERT_TRUE(shown(u"donation-qr"_s));
  EXPECT_EQ(find<DonationQrCodeView>(u"donation-qr"_s)->payload(), u"PAY|7|3|0"_s);
  click(u"donation-purpose-66"_s);
  clock_.advance(1s);
  settle();
  EXPECT_TRUE(shown(u"donation-qr-error"_s));
  EXPECT_FALSE(shown(u"donation-qr"_s));
}

TEST_F(DonationSheetTest, SavingTheCode) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = QDir(folder.path()).filePath(u"saved.png"_s);

  // Saved: the suggested name, a 1024 square with a white border, the success toast.
  open(fullBlock());
  savePath_ = path;
  click(u"donation-save-qr"_s);
  EXPECT_EQ(suggested_, QStringList{u"donation-qr-grace.png"_s});
  const QImage saved(path);
  ASSERT_EQ(saved.size(), QSize(1024, 1024));
  EXPECT_EQ(saved.pixel(80, 80), qRgb(255, 255, 255));
  EXPECT_EQ(saved.pixel(90, 90), qRgb(0, 0, 0)) << "the finder pattern's corner";
  EXPECT_EQ(shownToast(), u"QR code saved"_s);
  EXPECT_EQ(asked_.size(), 1) << "the payload on screen is reused";

  // Cancelled: no file, no toast.
  QFile::remove(path);
  open(fullBlock());
  savePath_.reset();
  click(u"donation-save-qr"_s);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(shownToast(), QString());

  // The card shows its error: the failure toast at once, no dialog.
  open(fullBlock());
  suggested_.clear();
  savePath_ = path;
  click(u"donation-purpose-66"_s);
  click(u"donation-save-qr"_s);
  EXPECT_TRUE(suggested_.isEmpty());
  EXPECT_EQ(shownToast(), u"Couldn't save the QR code"_s);
  EXPECT_FALSE(QFile::exists(path));

  // An unwritable place: the failure toast.
  open(fullBlock());
  savePath_ = QDir(folder.path()).filePath(u"missing/folder/qr.png"_s);
  click(u"donation-save-qr"_s);
  EXPECT_EQ(shownToast(), u"Couldn't save the QR code"_s);
}

TEST_F(DonationSheetTest, SavingWhileTheCodeLoadsWaitsForTheSameRequest) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(u"qr.png"_s);
  latency_ = 2s;
  open(fullBlock());
  savePath_ = path;
  click(u"donation-save-qr"_s);
  EXPECT_TRUE(suggested_.isEmpty()) << "no dialog before the payload is there";
  clock_.advance(2s);
  settle();
  EXPECT_EQ(suggested_.size(), 1);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(asked_.size(), 1);
}

TEST_F(DonationSheetTest, SavingRightAfterTypingSavesTheTypedAmountsCode) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(u"qr.png"_s);
  open(fullBlock());
  savePath_ = path;
  click(u"donation-amount-custom"_s);
  typeAmount(u"1500"_s);
  const qsizetype before = asked_.size();
  click(u"donation-save-qr"_s);  // well inside the amount's settle delay
  ASSERT_EQ(asked_.size(), before + 1);
  EXPECT_EQ(asked_.last(), (DonationQrKey{u"grace"_s, 7, 3, 150'000})) << "the code of what is typed";
  EXPECT_EQ(body_->qrKey(), asked_.last()) << "the card shows the code that was saved";
  clock_.advance(kDonationAmountSettleDelay);
  settle();
  EXPECT_EQ(asked_.size(), before + 1) << "nothing was left to settle";
}

TEST_F(DonationSheetTest, OnlyWebPaymentLinksLeaveTheClient) {
  open(fullBlock());
  click(u"donation-link-6"_s);
  EXPECT_TRUE(launcher_->opened.isEmpty()) << "a javascript: link never reaches the system";
  EXPECT_EQ(shownToast(), u"Couldn't open the link"_s);
  click(u"donation-link-5"_s);
  EXPECT_EQ(launcher_->opened, QList<QUrl>{QUrl(u"https://pay.example/grace"_s)});

  struct Case {
    QString link;
    bool opens;
  };
  const Case cases[] = {{u"http://pay.example/a"_s, true},
                        {u" https://pay.example/b "_s, true},
                        {u"mailto:pastor@grace.example"_s, false},
                        {u"file:///etc/passwd"_s, false},
                        {u"pay.example/c"_s, false},
                        {u"https://"_s, false}};
  for (const Case& c : cases) {
    launcher_->opened.clear();
    EXPECT_EQ(openDonationLink(*container_, c.link), c.opens) << c.link.toStdString();
  }
}

TEST_F(DonationSheetTest, CopiedAndSharedTexts) {
  open(fullBlock());
  click(u"donation-purpose-8"_s);
  click(u"donation-copy-requisites"_s);
  settle();
  EXPECT_EQ(clipboard_->text,
            u"Payee: Grace Church\nINN: 7701234567\nAccount: 40703810\nBank: Bank of the Capital\n"
            "BIC: 044525225\nCorrespondent account: 30101810\nPayment purpose: Donation for missions"_s);
  EXPECT_EQ(shownToast(), u"Requisites copied"_s);
  click(u"donation-share"_s);
  settle();
  ASSERT_EQ(share_->requests.size(), 1);
  EXPECT_EQ(share_->requests[0].text, u"Give to Grace\n\n"_s + *clipboard_->text +
                                          u"\n\nhttps://pay.example/grace\n\njavascript:alert(1)\n\n"
                                          "Donations are voluntary."_s);

  open(linkOnlyBlock());
  click(u"donation-share"_s);
  settle();
  EXPECT_EQ(share_->requests.last().text, u"Donation requisites\n\nhttps://pay.example/grace\n\n"_s);
}

// Each row's own button copies its value and says so, by mouse and by keyboard: Tab reaches the row, read as
// its label and value, then its button, and Return presses it.
TEST_F(DonationSheetTest, EachRowsButtonCopiesItsValue) {
  open(fullBlock());
  click(u"donation-requisite-INN-copy"_s);
  EXPECT_EQ(clipboard_->text, u"7701234567"_s) << "Copy: INN by mouse";
  EXPECT_EQ(shownToast(), u"Copied"_s);
  click(u"donation-purpose-text-copy"_s);
  EXPECT_EQ(clipboard_->text, u"Donation for the roof"_s) << "Copy the payment purpose by mouse";
  EXPECT_EQ(shownToast(), u"Payment purpose copied"_s);

  clipboard_->text.reset();
  QWidget* row = find(u"donation-requisite-INN"_s);
  ASSERT_NE(row, nullptr);
  row->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(row->hasFocus()) << "the INN row is no Tab stop";
  QTest::keyClick(row, Qt::Key_Tab);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->accessibleName(), u"Copy: INN"_s) << "Tab from the INN row";
  QTest::keyClick(focused, Qt::Key_Return);
  settle();
  EXPECT_EQ(clipboard_->text, u"7701234567"_s) << "Copy: INN by keyboard";
  EXPECT_EQ(shownToast(), u"Copied"_s);
}

// Every text of the sheet gets the height it needs in both themes, both languages and both widths, and the
// QR card stays inside the page. With HALVOREN_SCREENSHOT_DIR set the renderings are kept there to look at.
TEST_F(DonationSheetTest, EveryTextFitsInBothThemesLanguagesAndWidths) {
  const QString shots = qEnvironmentVariable("HALVOREN_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    for (const char* language : {"en", "ru"}) {
      for (const int width : {1280, 700}) {
        setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
        open(fullBlock(), language);
        window_->resize(width, 800);
        click(u"donation-amount-custom"_s);
        body_->resize(width, 800);
        settle();
        const QString what =
            QString::fromLatin1(language) + (dark ? u"-dark-"_s : u"-light-"_s) + QString::number(width);
        QWidget* page = body_->widget();
        ASSERT_NE(page, nullptr);
        for (KitLabel* label : page->findChildren<KitLabel*>()) {
          if (!label->isVisibleTo(page) || label->width() <= 0) continue;
          EXPECT_GE(label->height(), label->heightForWidth(label->width()))
              << what.toStdString() << ": \"" << label->text().toStdString() << "\" is cut";
        }
        const QWidget* card = find(u"donation-qr-card"_s);
        ASSERT_NE(card, nullptr);
        EXPECT_LE(card->mapTo(page, QPoint(card->width(), 0)).x(), page->width()) << what.toStdString();
        if (!shots.isEmpty()) {
          QDir().mkpath(shots);
          // On the sheet's surface, as the sheet shows it.
          QPixmap shot(page->size());
          shot.fill(colors(body_).surface);
          page->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
          shot.save(QDir(shots).filePath(u"donation-sheet-"_s + what + u".png"_s));
        }
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
