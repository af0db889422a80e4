#include "app/main/contacts_intro_wiring.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/domain/message_content.h"
#include "app/features/contacts/application/shared_contact_consent.h"
#include "app/features/membership/presentation/cross_church_consent_view.h"
#include "app/main/app_screen_catalog.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ContactsIntroWiringTest, TheSharedContactRouteNeedsASharedContact) {
  const auto registry = buildAppScreenRegistry();
  EXPECT_TRUE(registry->hasScreen(u"/contact-intros"_s));
  const auto* build = registry->builder(u"/contact-intro"_s);
  ASSERT_NE(build, nullptr);
  const QString type = QString::fromLatin1(RouteExtraTypes::kContactSharedContent);
  foundation::RouteState state;
  EXPECT_FALSE(registry->extraIs(type, state.extra));
  EXPECT_FALSE(registry->extraIs(type, std::any(ContactSharedContent{.userId = 5})))
      << "only the shared pointer form travels as the extra";
  state.extra = std::make_shared<const ContactSharedContent>(ContactSharedContent{.userId = 5});
  EXPECT_TRUE(registry->extraIs(type, state.extra));
}

// The screen hashes the sentence it is given; it must be the very sentence that the consent view shows.
TEST(ContactsIntroWiringTest, TheConsentOnTheSharedContactScreenIsTheWorkspaceAreasView) {
  setApplicationTheme(HalvorenTheme::light());
  foundation::ProviderContainer container(contactsIntroOverrides());
  const SharedContactConsent consent = container.read(sharedContactConsentProvider);
  ASSERT_TRUE(consent.available());
  auto host = std::make_unique<QWidget>();
  for (const std::optional<QString>& church :
       {std::optional<QString>(u"Hope Chapel"_s), std::optional<QString>()}) {
    EXPECT_EQ(consent.text(host.get(), church), crossChurchConsentText(host.get(), church));
    QWidget* view = consent.build(
        church, false, true, [](bool) {}, host.get());
    EXPECT_NE(qobject_cast<CrossChurchConsentView*>(view), nullptr);
    consent.update(view, true, false);
  }
  host.reset();
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
