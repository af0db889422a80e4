// The scanned person's shown name and the documents a join still needs.
#include "app/features/contacts/domain/scan_token_records.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace scan_token_records_test {

using namespace Qt::StringLiterals;

TEST(ScanTokenRecordsTest, DisplayNameAddsTheInitialOnlyWhenItIsNotBlank) {
  const struct {
    std::optional<QString> initial;
    QString expected;
  } cases[] = {
      {u"K"_s, u"Anna K."_s}, {u" K "_s, u"Anna K."_s}, {std::nullopt, u"Anna"_s},
      {u""_s, u"Anna"_s},     {u"   "_s, u"Anna"_s},
  };
  for (const auto& c : cases) {
    ScanResolution r;
    r.firstName = u"Anna"_s;
    r.lastNameInitial = c.initial;
    EXPECT_EQ(r.displayName(), c.expected) << c.initial.value_or(u"(none)"_s).toStdString();
  }
}

TEST(ScanTokenRecordsTest, PendingDocumentsAreTheRequiredOnesNotSignedBeforeInOrder) {
  const auto doc = [](const char* kind, bool required, bool signedBefore) {
    return ScanJoinDoc{
        QString::fromLatin1(kind), u"t"_s, u"1"_s, u"h"_s, std::nullopt, required, signedBefore};
  };
  ScanJoinPreview preview;
  preview.documents = {doc("rules", true, false), doc("photo", false, false), doc("data", true, true),
                       doc("privacy", true, false)};
  QStringList kinds;
  for (const ScanJoinDoc& d : preview.pendingDocuments()) kinds << d.kind;
  EXPECT_EQ(kinds, (QStringList{u"rules"_s, u"privacy"_s}));

  preview.documents = {doc("data", true, true), doc("photo", false, false)};
  EXPECT_TRUE(preview.pendingDocuments().isEmpty()) << "all signed or optional: nothing is pending";
}

}  // namespace scan_token_records_test
}  // namespace halvoren
