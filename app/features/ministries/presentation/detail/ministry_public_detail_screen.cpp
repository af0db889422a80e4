#include "app/features/ministries/presentation/detail/ministry_public_detail_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/utils/person_names.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPublicArea = u"[MinistryDetail]"_s;

QWidget* padded(QWidget* content, QMargins margins, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  content->setParent(holder);
  layout->addWidget(content);
  return holder;
}

}  // namespace

MinistryPublicDetailScreen::MinistryPublicDetailScreen(foundation::ProviderContainer& container,
                                                       std::shared_ptr<const api::MinistryDirectoryCard> card,
                                                       QWidget* parent)
    : QWidget(parent), container_(&container), card_(std::move(card)) {
  setObjectName(u"ministry-public-detail-screen"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(card_->name);
  QPointer<MinistryPublicDetailScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(*self->container_, self), kPublicArea);
  });
  column->addWidget(bar);

  ScrollPage page = makeScrollPage(this, {.maxWidth = 720, .margins = {0, 8, 0, 24}, .spacing = 0});
  page.column->setObjectName(u"ministry-public-detail-"_s + QString::number(card_->id));
  const QString description = card_->description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    auto* text = new KitLabel(card_->description.value_or(QString()), TextStyles::body,
                              [](const QWidget* w) { return kitColors(w).labelPrimary; });
    text->setObjectName(u"ministry-public-description"_s);
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* inner = padded(text, {16, 16, 16, 16}, nullptr);
    auto* card = new HalvorenFormCard({inner});
    page.layout->addWidget(padded(card, {16, 8, 16, 4}, page.column));
  }
  const QList<api::MinistryDirectoryLeader> leaders = ministryPublicLeaders(*card_);
  if (!leaders.isEmpty()) {
    auto* caption = new KitLabel(s.ministriesDetailLeaders(), TextStyles::footnote,
                                 [](const QWidget* w) { return kitColors(w).labelSecondary; });
    page.layout->addWidget(padded(caption, {28, 12, 16, 6}, page.column));
    QList<QWidget*> rows;
    for (const api::MinistryDirectoryLeader& leader : leaders) {
      const QString name = personDisplayName(leader.firstName, leader.lastName);
      auto* row = new HalvorenFormRow(name);
      row->setObjectName(u"ministry-public-leader-"_s + QString::number(leader.userId));
      auto* avatar = new HalvorenAvatar(name, leader.userId, 40);
      avatar->setAvatarUrl(leader.avatarUrl);
      row->setLeading(avatar);
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows);
    card->setObjectName(u"ministry-public-leaders"_s);
    card->setDividerIndent(68, 0);
    page.layout->addWidget(padded(card, {16, 0, 16, 4}, page.column));
  }
  if (ministryPublicAllowsContact(*card_)) {
    auto* contact = new PrimaryButton(s.ministriesDetailContactLeaders());
    contact->setObjectName(u"ministry-public-contact-cta"_s);
    contact->setOnPressed([self] {
      if (!self) return;
      foundation::spawn(
          adaptivePush(*self->container_, self, AppRoutes::ministriesDirectoryContactPath(self->card_->id),
                       std::any(self->card_)),
          kPublicArea);
    });
    page.layout->addWidget(padded(contact, {16, 20, 16, 0}, page.column));
  }
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);
}

void MinistryPublicDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
