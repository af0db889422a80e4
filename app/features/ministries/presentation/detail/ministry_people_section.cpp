#include "app/features/ministries/presentation/detail/ministry_people_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/presentation/widgets/ministry_person_row.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryPeopleSection::MinistryPeopleSection(foundation::ProviderContainer& container, Ministry ministry,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-people-section"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QPointer<MinistryPeopleSection> self(this);
  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch(ministryRosterProvider(ministry_.id), rerender);
  scope_.watch(ministryResponsiblesProvider(ministry_.id), rerender);
  started_ = true;
  render();
}

void MinistryPeopleSection::render() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // The people come with the roster, after the page was built: their rows take the section's place in the
  // Tab order, and the keyboard on one stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);

  const auto responsiblesValue = scope_.read(ministryResponsiblesProvider(ministry_.id));
  const QList<MinistryResponsible> responsibles =
      responsiblesValue.valueOrNull() ? *responsiblesValue.valueOrNull() : QList<MinistryResponsible>{};
  if (showsResponsiblesBlock(ministry_, responsibles.size())) {
    layout->addWidget(peopleHeader(s.ministriesDetailResponsible(), responsibles.size(),
                                   ministry_.viewerRole == MinistryViewerRole::admin,
                                   AppRoutes::ministryResponsiblesPath(ministry_.id),
                                   u"ministry-people-responsibles-header"_s));
    QList<QWidget*> rows;
    for (const MinistryResponsible& person : responsibles) {
      rows.append(personRow(person.userId, ministryShownName(s, person.displayName()), person.username,
                            person.avatarUrl, s.ministriesDetailResponsible(),
                            u"ministry-people-responsible-"_s + QString::number(person.userId)));
    }
    layout->addWidget(peopleCard(rows, u"ministry-people-responsibles"_s));
  }

  const auto rosterValue = scope_.read(ministryRosterProvider(ministry_.id));
  const QList<MinistryMember> leaders =
      ministryRosterLeaders(rosterValue.valueOrNull() ? *rosterValue.valueOrNull() : QList<MinistryMember>{});
  if (showsLeadersBlock(ministry_, leaders.size())) {
    layout->addWidget(peopleHeader(s.ministriesDetailLeaders(), leaders.size(), ministry_.canEdit(),
                                   AppRoutes::ministryLeadersPath(ministry_.id),
                                   u"ministry-people-leaders-header"_s));
    QList<QWidget*> rows;
    for (const MinistryMember& leader : leaders) {
      rows.append(personRow(leader.userId, ministryShownName(s, leader.displayName()), leader.username,
                            leader.avatarUrl, s.ministriesDetailLeader(),
                            u"ministry-people-leader-"_s + QString::number(leader.userId)));
    }
    layout->addWidget(peopleCard(rows, u"ministry-people-leaders"_s));
  }
  setVisible(layout->count() > 0);
  rebuilt.placeLaidOut(layout);
  rebuilt.handBack(this);
}

// The people's rows in their card, at the section's insets.
QWidget* MinistryPeopleSection::peopleCard(const QList<QWidget*>& rows, const QString& key) {
  auto* holder = new QWidget(this);
  holder->setObjectName(key);
  auto* l = new QVBoxLayout(holder);
  l->setContentsMargins(16, 0, 16, 12);
  auto* c = new HalvorenFormCard(rows, holder);
  c->setDividerIndent(66, 0);
  if (rows.isEmpty()) c->setMinimumHeight(24);
  l->addWidget(c);
  return holder;
}

// One person's row; a tap opens their profile.
QWidget* MinistryPeopleSection::personRow(qint64 userId, const QString& name,
                                          const std::optional<QString>& username,
                                          const std::optional<QString>& avatarUrl, const QString& subtitle,
                                          const QString& key) {
  QPointer<MinistryPeopleSection> self(this);
  auto* r =
      new MinistryPersonRow({.name = name, .subtitle = subtitle, .userId = userId, .avatarUrl = avatarUrl});
  r->setObjectName(key);
  r->setOnTap([self, userId, name, username, avatarUrl, subtitle] {
    if (self) self->openPerson(userId, name, username, avatarUrl, subtitle);
  });
  return r;
}

// A block's header: its title and count, and Edit (to `location`) for whoever may change the people.
QWidget* MinistryPeopleSection::peopleHeader(const QString& title, qsizetype count, bool editable,
                                             const QString& location, const QString& key) {
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  QPointer<MinistryPeopleSection> self(this);
  const std::optional<qint64> shownCount = count > 0 ? std::optional<qint64>(count) : std::nullopt;
  MinistrySectionHeader* h = nullptr;
  if (editable) {
    h = new MinistrySectionHeader(
        title, shownCount, s.ministriesDetailEditPeople(),
        [self, location] {
          if (self) self->openRoute(location);
        },
        this);
  } else {
    h = new MinistrySectionHeader(title, shownCount, std::nullopt, {}, this);
  }
  h->setObjectName(key);
  return h;
}

void MinistryPeopleSection::openRoute(const QString& location) {
  foundation::spawn(adaptivePush(scope_.container(), this, location,
                                 std::any(MinistryPtr(std::make_shared<const Ministry>(ministry_)))),
                    u"[MinistryDetail]"_s);
}

void MinistryPeopleSection::openPerson(qint64 userId, const QString& name,
                                       const std::optional<QString>& username,
                                       const std::optional<QString>& avatarUrl, const QString& subtitle) {
  personProfileOpener(scope_.container(), this,
                      PersonRef{.userId = userId,
                                .displayName = name,
                                .username = username,
                                .avatarUrl = avatarUrl,
                                .subtitle = subtitle})();
}

}  // namespace halvoren
