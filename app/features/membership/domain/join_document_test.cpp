// The rules every join screen shares: what counts as accepted, when the user may go on, what is sent.
#include "app/features/membership/domain/join_document.h"
#include "app/features/membership/domain/cross_church_consent.h"

#include <QtCore/QCryptographicHash>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

JoinDocument document(const QString& kind, bool required, bool signedBefore) {
  return JoinDocument{kind,           kind + u" title"_s,  required,    kind + u"-v2"_s,
                      kind + u"-h"_s, u"/legal/"_s + kind, signedBefore};
}

TEST(JoinDocumentTest, ASignedRequiredDocumentLetsTheUserGoOnAndAnUntickedOptionalOneIsNotSent) {
  const QList<JoinDocument> documents = {document(u"rules"_s, false, false), document(u"pd"_s, true, true)};
  EXPECT_TRUE(allRequiredJoinDocumentsAccepted(documents, {}));
  EXPECT_EQ(acceptedConsentChoices(documents, {}), QList<ConsentChoice>({{u"pd"_s, u"pd-v2"_s, u"pd-h"_s}}));
  EXPECT_EQ(
      acceptedConsentChoices(documents, {u"rules"_s}),
      QList<ConsentChoice>({{u"rules"_s, u"rules-v2"_s, u"rules-h"_s}, {u"pd"_s, u"pd-v2"_s, u"pd-h"_s}}));
}

TEST(JoinDocumentTest, AnUntickedRequiredDocumentHoldsTheUserBack) {
  const QList<JoinDocument> documents = {document(u"pd"_s, true, false), document(u"photo"_s, false, false)};
  EXPECT_FALSE(allRequiredJoinDocumentsAccepted(documents, {u"photo"_s}));
  EXPECT_TRUE(allRequiredJoinDocumentsAccepted(documents, {u"pd"_s}));
  EXPECT_TRUE(allRequiredJoinDocumentsAccepted({}, {}));
}

TEST(JoinDocumentTest, ConsentItemsKeepTheOrderAndCarryVersionAndHash) {
  const QList<api::JoinWorkspaceConsentItem> items =
      consentItemsOf({{u"b"_s, u"1"_s, u"hb"_s}, {u"a"_s, u"2"_s, u"ha"_s}});
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].kind, u"b"_s);
  EXPECT_EQ(items[0].consentVersion, u"1"_s);
  EXPECT_EQ(items[0].consentHash, u"hb"_s);
  EXPECT_EQ(items[1].kind, u"a"_s);
}

TEST(CrossChurchConsentTest, TheHashIsTheSha256OfExactlyTheShownText) {
  const QString text = u"I agree to the processing of my data by Riverside Fellowship."_s;
  const CrossChurchConsent consent = buildCrossChurchConsent(text);
  EXPECT_EQ(consent.version, u"1.0.0"_s);
  ASSERT_EQ(consent.textHash.size(), 64);
  EXPECT_EQ(consent.textHash,
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex()));
  EXPECT_NE(buildCrossChurchConsent(text + u"\n"_s).textHash, consent.textHash);
  EXPECT_EQ(consent.textHash, consent.textHash.toLower());
}

}  // namespace
}  // namespace halvoren
