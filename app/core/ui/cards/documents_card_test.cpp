#include "app/core/ui/cards/documents_card.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/consent/consent_text.h"
#include "app/core/ui/consent/document_consent.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(DocumentsCardTest, LinesAreKeyedTitledAndForwardTheirCallbacks) {
  QWidget window;
  setTheme(&window, HalvorenTheme::light());
  QList<QPair<int, bool>> changes;
  int opened = 0;
  QList<DocumentConsentItem> items;
  items << DocumentConsentItem{.title = QStringLiteral("Terms of use"),
                               .consented = false,
                               .onChanged = [&](bool v) { changes << qMakePair(0, v); },
                               .onTitleTap = [&] { ++opened; }};
  items << DocumentConsentItem{.title = QStringLiteral("Privacy policy"),
                               .consented = true,
                               .onChanged = [&](bool v) { changes << qMakePair(1, v); },
                               .note = QStringLiteral("already signed"),
                               .key = QStringLiteral("public-form-consent-checkbox-privacy")};
  items << DocumentConsentItem{.title = QStringLiteral("Photo consent"),
                               .consented = false,
                               .onChanged = [&](bool v) { changes << qMakePair(2, v); }};
  auto* card = new DocumentsCard(items, &window);

  EXPECT_NE(window.findChild<DocumentConsent*>(QStringLiteral("documents-card-item-0")), nullptr);
  EXPECT_NE(window.findChild<DocumentConsent*>(QStringLiteral("public-form-consent-checkbox-privacy")),
            nullptr);
  auto* third = window.findChild<DocumentConsent*>(QStringLiteral("documents-card-item-2"));
  ASSERT_NE(third, nullptr) << "the third item without a key is keyed by its index";
  EXPECT_EQ(card->lines().size(), 3);

  EXPECT_EQ(card->lines()[0]->plainText(), QStringLiteral("Terms of use"));
  EXPECT_EQ(card->lines()[1]->plainText(), QStringLiteral("Privacy policy · \u2068already signed\u2069"));
  EXPECT_TRUE(card->lines()[1]->isConsented());

  static_cast<TapTarget*>(card->lines()[1]->checkboxTarget())->tap();
  static_cast<TapTarget*>(third->checkboxTarget())->tap();
  EXPECT_EQ(changes, (QList<QPair<int, bool>>{{1, false}, {2, true}}));

  const auto* terms = static_cast<ConsentText*>(card->lines()[0]->textView());
  ASSERT_TRUE(static_cast<bool>(terms->spans()[0].onTap));
  terms->spans()[0].onTap();
  EXPECT_EQ(opened, 1);
  const auto* photo = static_cast<ConsentText*>(third->textView());
  EXPECT_FALSE(static_cast<bool>(photo->spans()[0].onTap)) << "no document to open: the title is no link";
}

}  // namespace
}  // namespace halvoren
