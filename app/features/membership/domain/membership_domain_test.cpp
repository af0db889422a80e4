#include "app/features/membership/domain/membership_exception.h"
#include "app/features/membership/domain/membership_status.h"
#include "app/features/membership/domain/workspace_kind_view.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using api::MembershipStatus;
using foundation::Json;

TEST(MembershipStatusTest, GuestsFiltersAndBadges) {
  struct Case {
    std::optional<QString> status;
    bool guest;
    MembershipBadgeCategory badge;
  };
  const Case cases[] = {
      {u"GUEST"_s, true, MembershipBadgeCategory::guest},
      {u"EXTERNAL_GUEST"_s, true, MembershipBadgeCategory::guest},
      {u"ORG_ADMIN"_s, false, MembershipBadgeCategory::staff},
      {u"ORG_STAFF"_s, false, MembershipBadgeCategory::staff},
      {u"ATTENDEE"_s, false, MembershipBadgeCategory::member},
      {u"PARTICIPANT"_s, false, MembershipBadgeCategory::member},
      {u"guest"_s, false, MembershipBadgeCategory::member},  // exact text only
      {u"SOMETHING_NEW"_s, false, MembershipBadgeCategory::member},
      {std::nullopt, false, MembershipBadgeCategory::member},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isGuestMembershipStatus(c.status), c.guest) << c.status.value_or(u"<none>"_s).toStdString();
    if (c.status) {
      EXPECT_EQ(badgeCategoryFor(*c.status), c.badge) << c.status->toStdString();
    }
  }
  EXPECT_TRUE(statusesForFilter(MembershipFilter::all).isEmpty());
  EXPECT_EQ(statusesForFilter(MembershipFilter::members),
            (QList<MembershipStatus>{MembershipStatus::ORG_ADMIN, MembershipStatus::ORG_STAFF,
                                     MembershipStatus::MEMBER, MembershipStatus::ATTENDEE,
                                     MembershipStatus::PARTICIPANT}));
  EXPECT_EQ(statusesForFilter(MembershipFilter::guests),
            (QList<MembershipStatus>{MembershipStatus::GUEST, MembershipStatus::EXTERNAL_GUEST}));
}

TEST(MembershipStatusTest, ReasonByCodeBeforeStatus) {
  EXPECT_EQ(membershipReasonFor(u"WORKSPACE.PERMISSION_DENIED"_s, 401),
            MembershipErrorReason::permissionDenied);
  EXPECT_EQ(membershipReasonFor(u"WORKSPACE.OWNER_STATUS_IMMUTABLE"_s, 409),
            MembershipErrorReason::ownerImmutable);
  EXPECT_EQ(membershipReasonFor(u"WORKSPACE.INVALID_MEMBERSHIP_STATUS"_s, 400),
            MembershipErrorReason::invalidStatus);
  EXPECT_EQ(membershipReasonFor(std::nullopt, 401), MembershipErrorReason::unauthorized);
  EXPECT_EQ(membershipReasonFor(u"AUTH.UNAUTHORIZED"_s, 403), MembershipErrorReason::unknown);
  EXPECT_EQ(membershipReasonFor(std::nullopt, std::nullopt), MembershipErrorReason::unknown);
  EXPECT_EQ(MembershipException(MembershipErrorReason::unknown, std::nullopt).toString(),
            u"MembershipException(MembershipErrorReason.unknown): "_s);
}

TEST(WorkspaceKindViewTest, ReadsTrimmedKindsAndRefusesBlankLabels) {
  EXPECT_EQ(WorkspaceKindView::fromApi(api::WorkspaceKind{.label = u"  Youth club "_s, .icon = u" club "_s}),
            (WorkspaceKindView{u"Youth club"_s, u"club"_s}));
  EXPECT_FALSE(WorkspaceKindView::fromApi(api::WorkspaceKind{.label = u"   "_s, .icon = u"club"_s}));
  EXPECT_FALSE(WorkspaceKindView::fromApi(std::nullopt));

  EXPECT_EQ(WorkspaceKindView::fromJson(Json{{"label", "Choir"}}),
            (WorkspaceKindView{u"Choir"_s, QString()}));
  EXPECT_EQ(WorkspaceKindView::fromJson(Json{{"label", "Choir"}, {"icon", 7}}),
            (WorkspaceKindView{u"Choir"_s, QString()}));
  EXPECT_FALSE(WorkspaceKindView::fromJson(Json{{"label", 3}}));
  EXPECT_FALSE(WorkspaceKindView::fromJson(Json::array()));

  const WorkspaceKindView logo{u"Mission"_s, u"LOGO"_s};
  EXPECT_TRUE(logo.isLogo());
  EXPECT_EQ(WorkspaceKindView::fromJson(logo.toJson()), logo);
  EXPECT_EQ(logo.toString(), u"WorkspaceKindView(Mission, LOGO)"_s);
}

TEST(WorkspaceKindViewTest, GlyphsByExactName) {
  EXPECT_EQ(workspaceKindGlyph(u"handsPraying"_s).outline, 0xECC8u);
  EXPECT_EQ(workspaceKindGlyph(u"usersThree"_s).filled, 0xE68Eu);
  EXPECT_EQ(workspaceKindGlyph(u"HandsPraying"_s), kChurchKindGlyph);
  EXPECT_EQ(workspaceKindGlyph(u"LOGO"_s), kChurchKindGlyph);
  EXPECT_EQ(workspaceKindGlyph(QString()), kChurchKindGlyph);
}

}  // namespace
}  // namespace halvoren
