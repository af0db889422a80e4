// The donation block from the server's reply, the amount asked for, and the texts copied and shared.
#include "app/features/giving/domain/donation_block.h"
#include "app/features/giving/domain/donation_amount.h"
#include "app/features/giving/domain/donation_texts.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

DonationRequisites graceRequisites(std::optional<QString> kpp = u"770101001"_s) {
  return DonationRequisites{u"Grace Church"_s,        u"7701234567"_s, std::move(kpp), u"40703810"_s,
                            u"Bank of the Capital"_s, u"044525225"_s,  u"30101810"_s};
}

DonationMethod method(qint64 id, bool requisites, std::optional<QString> link, std::optional<QString> info) {
  DonationMethod m;
  m.id = id;
  if (requisites) m.requisites = graceRequisites();
  if (link) m.link = DonationLink{*link, std::nullopt};
  m.infoText = std::move(info);
  return m;
}

DonationTextLabels englishLabels() {
  return {
      u"Payee"_s,          u"INN"_s, u"KPP"_s, u"Account"_s, u"Bank"_s, u"BIC"_s, u"Correspondent account"_s,
      u"Payment purpose"_s};
}

TEST(DonationBlockTest, FromResponseKeepsEveryTextAndMethodAsSent) {
  api::DonationBlockResponse response;
  response.headline = u"  "_s;
  response.disclaimer = QString();
  response.purposes = {{7, u"Roof"_s, std::nullopt, u"Donation for the roof"_s}};
  api::DonationPublicMethod bank;
  bank.id = 3;
  bank.kind = u"BANK"_s;
  bank.bankRequisites =
      api::DonationBankRequisites{u"P"_s, u"I"_s, std::nullopt, u"A"_s, u"B"_s, u"C"_s, u"D"_s};
  api::DonationPublicMethod empty;
  empty.id = 4;
  empty.kind = u"OTHER"_s;
  api::DonationPublicMethod link;
  link.id = 5;
  link.kind = u"LINK"_s;
  link.paymentLink = api::DonationPaymentLink{u"https://pay.example/x"_s, u"PayCo"_s};
  link.info = api::DonationInfo{u" by card "_s};
  response.methods = {bank, empty, link};

  const DonationBlock block = DonationBlock::fromResponse(response);
  EXPECT_EQ(block.headline, u"  "_s);
  EXPECT_EQ(block.purposes,
            (QList<DonationPurpose>{{7, u"Roof"_s, std::nullopt, u"Donation for the roof"_s}}));
  ASSERT_EQ(block.methods.size(), 3);
  EXPECT_EQ(block.methods[0].requisites,
            (DonationRequisites{u"P"_s, u"I"_s, std::nullopt, u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
  EXPECT_EQ(block.methods[1], (DonationMethod{4, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(block.methods[2].link, (DonationLink{u"https://pay.example/x"_s, u"PayCo"_s}));
  EXPECT_EQ(block.methods[2].infoText, u" by card "_s);
}

TEST(DonationBlockTest, WaysToGiveAreSortedByWhatEachMethodCarries) {
  DonationBlock block;
  block.purposes = {{1, u"T"_s, std::nullopt, u"P"_s}};
  block.headline = u"Give"_s;
  EXPECT_FALSE(block.hasAnyWayToGive()) << "purposes and texts without a method give no row";
  EXPECT_EQ(block.requisitesMethod(), nullptr);

  block.methods = {
      method(1, false, std::nullopt, std::nullopt),        // counts as a way to give, shows nothing
      method(2, true, std::nullopt, u"also by card"_s),    // requisites win over its info
      method(3, false, u"https://a"_s, u"card or SBP"_s),  // link and info
      method(4, true, u"https://b"_s, std::nullopt),       // a second requisites method: only its link shows
  };
  EXPECT_TRUE(block.hasAnyWayToGive());
  ASSERT_NE(block.requisitesMethod(), nullptr);
  EXPECT_EQ(block.requisitesMethod()->id, 2);
  QList<qint64> links, infos;
  for (const DonationMethod& m : block.linkMethods()) links.append(m.id);
  for (const DonationMethod& m : block.infoMethods()) infos.append(m.id);
  EXPECT_EQ(links, (QList<qint64>{3, 4}));
  EXPECT_EQ(infos, (QList<qint64>{3}));
}

TEST(DonationAmountTest, KopecksForEachChoiceAndTypedText) {
  struct Case {
    DonationAmountChoice choice;
    const char* text;
    std::optional<qint64> kopecks;
  };
  const Case cases[] = {
      {DonationAmountChoice::none(), "5000", std::nullopt},
      {DonationAmountChoice::preset(500), "", 50'000},
      {DonationAmountChoice::preset(5000), "7", 500'000},
      {DonationAmountChoice::custom(), "", std::nullopt},
      {DonationAmountChoice::custom(), "   ", std::nullopt},
      {DonationAmountChoice::custom(), "0", std::nullopt},
      {DonationAmountChoice::custom(), "1", 100},
      {DonationAmountChoice::custom(), "250", 25'000},
      {DonationAmountChoice::custom(), "000250", 25'000},
      {DonationAmountChoice::custom(), " 250 ", 25'000},
      {DonationAmountChoice::custom(), "1000000000", 100'000'000'000},
      {DonationAmountChoice::custom(), "1000000001", std::nullopt},
      {DonationAmountChoice::custom(), "9999999999", std::nullopt},
      {DonationAmountChoice::custom(), "12a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(donationAmountKopecks(c.choice, QString::fromLatin1(c.text)), c.kopecks)
        << int(c.choice.kind) << " " << c.choice.roubles << " \"" << c.text << "\"";
  }
  EXPECT_EQ(donationAmountPresets(), (QList<int>{500, 1000, 2000, 5000}));
}

TEST(DonationTextsTest, RequisitesTextLeavesOutAnEmptyKppAndAddsTheChosenPurpose) {
  const DonationPurpose roof{7, u"Roof"_s, std::nullopt, u"Donation for the roof"_s};
  EXPECT_EQ(donationRequisitesText(graceRequisites(), &roof, englishLabels()),
            u"Payee: Grace Church\nINN: 7701234567\nKPP: 770101001\nAccount: 40703810\n"
            "Bank: Bank of the Capital\nBIC: 044525225\nCorrespondent account: 30101810\n"
            "Payment purpose: Donation for the roof"_s);
  for (const std::optional<QString>& kpp : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
    const QString text = donationRequisitesText(graceRequisites(kpp), nullptr, englishLabels());
    EXPECT_EQ(text,
              u"Payee: Grace Church\nINN: 7701234567\nAccount: 40703810\nBank: Bank of the Capital\n"
              "BIC: 044525225\nCorrespondent account: 30101810"_s);
    QStringList labels;
    for (const DonationRequisiteLine& line : donationRequisiteLines(graceRequisites(kpp), englishLabels()))
      labels.append(line.label);
    EXPECT_FALSE(labels.contains(u"KPP"_s));
  }
}

TEST(DonationTextsTest, ShareTextParagraphs) {
  DonationBlock linkOnly;
  linkOnly.headline = u"   "_s;
  linkOnly.methods = {method(5, false, u"https://pay.example/grace"_s, std::nullopt)};
  EXPECT_EQ(donationShareText(linkOnly, nullptr, englishLabels(), u"Donation requisites"_s),
            u"Donation requisites\n\nhttps://pay.example/grace\n\n"_s)
      << "an empty disclaimer still closes the text with its empty line";

  DonationBlock full;
  full.headline = u" Give to Grace "_s;
  full.disclaimer = u"Donations are voluntary."_s;
  full.methods = {method(2, true, std::nullopt, std::nullopt), method(3, false, u"https://a"_s, std::nullopt),
                  method(4, false, u"https://b"_s, std::nullopt)};
  const QString requisites = donationRequisitesText(graceRequisites(), nullptr, englishLabels());
  EXPECT_EQ(
      donationShareText(full, nullptr, englishLabels(), u"Donation requisites"_s),
      u"Give to Grace\n\n"_s + requisites + u"\n\nhttps://a\n\nhttps://b\n\nDonations are voluntary."_s);
}

}  // namespace
}  // namespace halvoren
