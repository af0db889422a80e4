#include "app/features/chat/presentation/forward/chat_target_contacts_section.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/chat/presentation/forward/chat_target_contact_row.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

ChatTargetContactsSection::ChatTargetContactsSection(QString rowKeyPrefix, QString headerKey,
                                                     int maxHeightUnderChats, QWidget* parent)
    : ScrollPageArea(parent),
      rowKeyPrefix_(std::move(rowKeyPrefix)),
      headerKey_(std::move(headerKey)),
      maxHeightUnderChats_(maxHeightUnderChats),
      box_(new QWidget) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // Tab goes to the contacts; the area around them is no stop of its own.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  layout_ = new QVBoxLayout(box_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setScrollPageWidget(this, box_);
  hide();
}

void ChatTargetContactsSection::setOnTap(std::function<void(const Contact&)> onTap) {
  onTap_ = std::move(onTap);
}

void ChatTargetContactsSection::setContacts(const QList<Contact>& contacts, const QString& header,
                                            bool underChats) {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  setVisible(!contacts.isEmpty());
  if (contacts.isEmpty()) return;
  auto* headerBox = new QWidget(box_);
  auto* headerLayout = new QHBoxLayout(headerBox);
  headerLayout->setContentsMargins(24, 12, 24, 4);
  auto* title = new KitLabel(
      header, TextStyles::footnoteMedium, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      headerBox);
  title->setObjectName(headerKey_);
  headerLayout->addWidget(title);
  layout_->addWidget(headerBox);
  QPointer<ChatTargetContactsSection> self(this);
  for (qsizetype i = 0; i < contacts.size(); ++i) {
    const Contact& contact = contacts[i];
    auto* row = new ChatTargetContactRow(contact, i > 0, box_);
    row->setObjectName(rowKeyPrefix_ + QString::number(contact.userId.value_or(0)));
    row->setOnTap([self, contact] {
      if (self && self->onTap_) self->onTap_(contact);
    });
    layout_->addWidget(row);
  }
  layout_->addStretch(1);
  // Made while the list is on screen, the rows stay hidden until the layout shows them on a later turn, and
  // hidden rows add nothing to the height asked for below.
  for (QWidget* child : box_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
  }
  const int wanted = box_->sizeHint().height();
  if (underChats) {
    setMinimumHeight(std::min(wanted, maxHeightUnderChats_));
    setMaximumHeight(std::min(wanted, maxHeightUnderChats_));
  } else {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

}  // namespace halvoren
