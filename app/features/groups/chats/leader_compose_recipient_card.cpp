#include "app/features/groups/chats/leader_compose_recipient_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/groups/chats/group_public_leader_names.h"
#include "app/l10n/groups_chats_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

LeaderComposeRecipientCard::LeaderComposeRecipientCard(const api::GroupPublicCard& card,
                                                       const QString& nameKey, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget();
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(16, 14, 16, 14);
  rows->setSpacing(4);
  auto* name = new KitLabel(
      card.name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, content);
  name->setObjectName(nameKey);
  name->setMaxLines(2);
  rows->addWidget(name);
  if (const std::optional<QString> leaders = groupPublicLeaderNames(card)) {
    auto* line = new KitLabel(
        GroupsChatsStrings::of(this).groupChatsContactLeaders(*leaders), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, content);
    line->setObjectName(nameKey + u"-leaders"_s);
    line->setMaxLines(2);
    rows->addWidget(line);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new HalvorenFormCard({content}, this));
}

}  // namespace halvoren
