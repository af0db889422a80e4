#include "app/features/groups/detail/group_public_detail_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/detail/group_action_buttons.h"
#include "app/features/groups/detail/group_address_row.h"

#include "halvoren_api/model/groups_models.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

GroupPublicDetailScreen::GroupPublicDetailScreen(foundation::ProviderContainer& container,
                                                 std::shared_ptr<const api::GroupPublicCard> card,
                                                 std::function<void()> onBack,
                                                 std::function<void()> onContact, QWidget* parent)
    : QWidget(parent), card_(std::move(card)) {
  setObjectName(u"group-public-detail"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(card_->name);
  bar->topBar()->setOnBack(std::move(onBack));
  column->addWidget(bar);

  ScrollPage page = makeScrollPage(this, {.maxWidth = 720, .margins = {0, 8, 0, 24}, .spacing = 12});
  page.area->setObjectName(u"group-public-detail-"_s + QString::number(card_->id));
  auto* body = new QWidget(page.column);
  body->setObjectName(u"group-public-detail-body"_s);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const auto inCard = [body](QWidget* content, const QString& key) {
    auto* holder = new QWidget(body);
    auto* h = new QVBoxLayout(holder);
    h->setContentsMargins(16, 0, 16, 0);
    auto* c = new HalvorenFormCard({content}, holder);
    c->setObjectName(key);
    h->addWidget(c);
    return holder;
  };
  if (const QString text = card_->description.value_or(QString()); !text.trimmed().isEmpty()) {
    auto* label =
        new KitLabel(text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
    label->setMaxLines(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* padded = new QWidget;
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(16, 12, 16, 12);
    padding->addWidget(label);
    layout->addWidget(inCard(padded, u"group-public-description"_s));
  }
  if (!card_->address.value_or(QString()).isEmpty()) {
    auto* address = new GroupAddressRow(container, card_->address, card_->latitude, card_->longitude, 3);
    address->setObjectName(u"group-public-address"_s);
    layout->addWidget(inCard(address, u"group-public-info"_s));
  }
  auto* buttons =
      new GroupActionButtons(container, card_->latitude, card_->longitude, std::move(onContact), body);
  layout->addWidget(buttons);
  page.layout->addWidget(body);
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);
}

void GroupPublicDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
