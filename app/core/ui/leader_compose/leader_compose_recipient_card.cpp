#include "app/core/ui/leader_compose/leader_compose_recipient_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

LeaderComposeRecipientCard::LeaderComposeRecipientCard(const QString& name,
                                                       const std::optional<QString>& leadersLine,
                                                       const QString& nameKey, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget();
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(16, 14, 16, 14);
  rows->setSpacing(4);
  auto* title = new KitLabel(
      name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, content);
  title->setObjectName(nameKey);
  title->setMaxLines(2);
  rows->addWidget(title);
  if (leadersLine) {
    auto* line = new KitLabel(
        *leadersLine, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        content);
    line->setObjectName(nameKey + u"-leaders"_s);
    line->setMaxLines(2);
    rows->addWidget(line);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new HalvorenFormCard({content}, this));
}

}  // namespace halvoren
