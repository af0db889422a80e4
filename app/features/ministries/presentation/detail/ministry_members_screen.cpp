#include "app/features/ministries/presentation/detail/ministry_members_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_glyphs.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/presentation/widgets/ministry_person_row.h"
#include "app/l10n/ministries_detail_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<TeamRefusalText> removeMinistryMember(foundation::ProviderContainer* container, qint64 ministryId,
                                                  qint64 userId) {
  auto manager = container->read(ministryMemberManagerProvider);
  const std::optional<MinistriesException> failure = co_await manager->removeMember(ministryId, userId);
  co_return teamRefusalText(failure, [](const QWidget* w, const MinistriesException& refused) {
    return ministryRemoveFailureText(MinistriesDetailStrings::of(w), refused);
  });
}

QString ministryMemberShownName(const QWidget* w, const MinistryMember& member) {
  return ministryShownName(MinistriesDetailStrings::of(w), member.displayName());
}

TeamMembersPort ministryMembersPort(const MinistryPtr& ministry) {
  return TeamMembersPort{.keyPrefix = u"ministry-members"_s,
                         .removeConfirmKey = u"ministry-member-remove-confirm"_s,
                         .area = u"[MinistryMembers]"_s,
                         .roster = &ministryRosterProvider,
                         .permissions = &myWorkspacePermissionsProvider,
                         .mayManage =
                             [ministry](std::optional<qint64> userId, const QSet<QString>& codes) {
                               return canManageMinistryMembers(userId, ministry->leaderUserIds, codes,
                                                               ministry->responsibleUserIds);
                             },
                         .texts =
                             [](const QWidget* w) {
                               const MinistriesDetailStrings s = MinistriesDetailStrings::of(w);
                               return TeamMembersTexts{.title = s.ministriesDetailMembers(),
                                                       .addMembers = s.ministriesDetailAddMembers(),
                                                       .loadFailed = s.ministriesDetailLoadFailed(),
                                                       .retry = s.ministriesDetailRetry(),
                                                       .cancel = s.ministriesDetailCancel(),
                                                       .removeTitle = s.ministriesDetailRemoveTitle(),
                                                       .remove = s.ministriesDetailRemove(),
                                                       .removed = s.ministriesDetailRemoved()};
                             },
                         .shownName = ministryMemberShownName,
                         .removeText =
                             [](const QWidget* w, const QString& name) {
                               return MinistriesDetailStrings::of(w).ministriesDetailRemoveText(name);
                             },
                         .remove = removeMinistryMember,
                         .addGlyph = MinistryDetailGlyphs::addPerson,
                         .removeGlyph = MinistryDetailGlyphs::removePerson,
                         .addPath = [](qint64 id) { return AppRoutes::ministryMembersAddPath(id); },
                         .addExtra = std::any(ministry),
                         .failureWhileReloading = false};
}

}  // namespace

MinistryMembersScreen::MinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                                             QWidget* parent)
    : TeamMembersScreen(container, ministry->id, ministryMembersPort(ministry), parent) {
  ScrollPage page = makeScrollPage(stack(), {.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 0});
  listColumn_ = page.column;
  listColumn_->setObjectName(u"ministry-members-list"_s);
  setBody(page.area);
  start();
}

void MinistryMembersScreen::showMembers(const QList<TeamMember>& members, bool viewerMayManage) {
  auto* layout = static_cast<QVBoxLayout*>(listColumn_->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  if (!members.isEmpty()) {
    const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
    QPointer<MinistryMembersScreen> self(this);
    QList<QWidget*> rows;
    for (const MinistryMember& member : members) {
      const QString name = ministryShownName(s, member.displayName());
      const QString subtitle = ministryMemberSubtitle(s, member);
      auto* row = new MinistryPersonRow(
          {.name = name, .subtitle = subtitle, .userId = member.userId, .avatarUrl = member.avatarUrl});
      row->setObjectName(u"ministry-member-"_s + QString::number(member.userId));
      row->setOnTap([self, member, name, subtitle] {
        if (!self) return;
        personProfileOpener(self->scope().container(), self,
                            PersonRef{.userId = member.userId,
                                      .displayName = name,
                                      .username = member.username,
                                      .avatarUrl = member.avatarUrl,
                                      .subtitle = subtitle})();
      });
      if (viewerMayManage && !member.isLeader) {
        row->setAction(
            [self, member] {
              if (self) self->askToRemove(member);
            },
            MinistryDetailGlyphs::removePerson, s.ministriesDetailRemove());
      }
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, listColumn_);
    card->setDividerIndent(66, 0);
    layout->addWidget(card);
  }
  layout->addStretch(1);
}

}  // namespace halvoren
