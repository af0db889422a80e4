#include "app/core/teams/chats/team_chat_create_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCreateChatColumnWidth = 600;

}  // namespace

TeamChatCreateScreen::TeamChatCreateScreen(foundation::ProviderContainer& container, TeamChatCreatePort port,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), port_(std::move(port)) {
  const QString& key = port_.keyPrefix;
  setObjectName(u"create-"_s + key + u"-chat-screen"_s);
  const TeamChatCreateTexts s = port_.texts(this);
  QPointer<TeamChatCreateScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.title);
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), self->port_.area);
  });
  check_ = new AuthTopBarCheckButton(s.createButton);
  check_->setObjectName(key + u"-chat-create-submit"_s);
  bar->topBar()->setTrailing(check_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  const ScrollPage page =
      makeScrollPage(this, {.maxWidth = kCreateChatColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QWidget* column = page.column;
  QVBoxLayout* body = page.layout;

  field_ = new HalvorenTextField(s.nameLabel, &title_, column);
  field_->setObjectName(key + u"-chat-title"_s);
  body->addWidget(field_);
  body->addWidget(buildJoinCard(column));

  participants_ = port_.makeHeader(s.participants, column);
  participants_->setObjectName(key + u"-chat-participants-header"_s);
  body->addWidget(participants_);

  loading_ = new Spinner(column);
  loading_->setObjectName(u"chat-roster-loading"_s);
  loading_->setFixedSize(28, 28);
  body->addWidget(loading_, 0, Qt::AlignHCenter);

  picker_ = new HalvorenPeoplePicker(column);
  picker_->setObjectName(key + u"-chat-participants"_s);
  picker_->setFillHeight(false);
  picker_->setSearchHint(s.searchHint);
  picker_->setEmptyText(s.noPeople);
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person.id);
  });
  picker_->hide();
  body->addWidget(picker_);

  create_ = new PrimaryButton(s.createButton, column);
  create_->setObjectName(key + u"-chat-create-button"_s);
  body->addWidget(create_);
  body->addStretch(1);
  layout->addWidget(page.area, 1);

  port_.watchCandidates(scope_, this, [self](const std::optional<QList<PickerPerson>>& candidates) {
    if (self) self->renderCandidates(candidates);
  });
  renderState();
}

TeamChatCreateScreen::~TeamChatCreateScreen() {
  lifetime_.end();
  // The field reads the title controller until it is gone; the controller is a member and would go first.
  delete field_;
}

// Whether the creator joins the chat too.
QWidget* TeamChatCreateScreen::buildJoinCard(QWidget* column) {
  const QString switchKey = port_.keyPrefix + u"-chat-include-self"_s;
  QPointer<TeamChatCreateScreen> self(this);
  auto* joinRow = new HalvorenFormRow(port_.texts(this).joinChat);
  const auto changed = [self](bool on) {
    if (self) self->setIncludeSelf(on);
  };
  if (port_.compactSwitch) {
    joinRow->setObjectName(switchKey);
    auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact);
    toggle->setObjectName(switchKey + u"-switch"_s);
    toggle->setOn(includeSelf_);
    toggle->setOnChanged(changed);
    setSwitchOn_ = [toggle](bool on) { toggle->setOn(on); };
    joinRow->setValueWidget(toggle);
  } else {
    auto* toggle = new HalvorenSwitch();
    toggle->setObjectName(switchKey);
    toggle->setOn(includeSelf_);
    toggle->setOnChanged(changed);
    setSwitchOn_ = [toggle](bool on) { toggle->setOn(on); };
    joinRow->setValueWidget(toggle);
  }
  // A row without a tap is disabled, and its switch with it: the whole row flips the switch.
  joinRow->setOnTap([self] {
    if (self) self->setIncludeSelf(!self->includeSelf_);
  });
  return new HalvorenFormCard({joinRow}, column);
}

void TeamChatCreateScreen::setIncludeSelf(bool on) {
  includeSelf_ = on;
  setSwitchOn_(on);
}

void TeamChatCreateScreen::renderCandidates(const std::optional<QList<PickerPerson>>& candidates) {
  loading_->setVisible(!candidates);
  picker_->setVisible(candidates.has_value());
  if (!candidates) return;
  candidates_ = *candidates;
  picker_->setPeople(candidates_);
  renderSelection();
}

void TeamChatCreateScreen::toggle(qint64 userId) {
  if (selected_.contains(userId)) {
    selected_.removeAll(userId);
  } else {
    selected_.append(userId);
  }
  renderSelection();
}

void TeamChatCreateScreen::renderSelection() {
  const QSet<qint64> ids(selected_.cbegin(), selected_.cend());
  // Only the candidates can be chosen, so the strip is the chosen candidates in roster order.
  QList<PickerPerson> chosen;
  for (const PickerPerson& person : candidates_) {
    if (ids.contains(person.id)) chosen.append(person);
  }
  picker_->setSelection(chosen, ids);
  port_.setHeaderCount(participants_,
                       selected_.isEmpty() ? std::nullopt : std::optional<qint64>(selected_.size()));
}

void TeamChatCreateScreen::renderState() {
  QPointer<TeamChatCreateScreen> self(this);
  const auto run = [self] {
    if (self) foundation::spawn(self->submit(), self->port_.area);
  };
  check_->setOnTap(submitting_ ? std::function<void()>() : std::function<void()>(run));
  create_->setLoading(submitting_);
  create_->setOnPressed(submitting_ ? std::function<void()>() : std::function<void()>(run));
  field_->setErrorText(error_);
}

QCoro::Task<> TeamChatCreateScreen::submit() {
  if (submitting_) co_return;
  const QString title = title_.text().trimmed();
  if (title.isEmpty()) {
    error_ = port_.texts(this).nameRequired;
    renderState();
    co_return;
  }
  auto alive = lifetime_.token();
  submitting_ = true;
  error_.reset();
  renderState();
  foundation::ProviderContainer* container = &scope_.container();
  // The port outlives this screen's await only as a copy.
  const TeamChatCreatePort port = port_;
  auto creating = port.create(*container, this, includeSelf_, selected_, title);
  const std::optional<QString> failure = co_await creating;
  if (!alive) co_return;
  if (failure) {
    submitting_ = false;
    error_ = failure;
    renderState();
    co_return;
  }
  // Stays busy until the screen is gone.
  co_await port.leave(*container, this);
}

void TeamChatCreateScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
