#include "app/features/ministries/presentation/detail/ministry_detail_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/teams/panes/team_detail_frame.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/chats/ministry_chats_section.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/presentation/detail/ministry_info_card.h"
#include "app/features/ministries/presentation/detail/ministry_people_section.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/features/tasks/application/scope_tasks_section_builder.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryDetailArea = u"[MinistryDetail]"_s;
constexpr int kMinistryDetailColumn = 720;

QWidget* sidePadded(QWidget* content, QMargins margins) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  content->setParent(holder);
  layout->addWidget(content);
  return holder;
}

}  // namespace

MinistryDetailBody::MinistryDetailBody(foundation::ProviderContainer& container, Ministry ministry,
                                       Options options, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)), options_(std::move(options)) {
  setObjectName(u"ministry-detail"_s);
  setFocusPolicy(Qt::StrongFocus);
  QPointer<MinistryDetailBody> self(this);
  const TeamDetailFrame frame = makeTeamDetailFrame(this, PullToRefresh::atOnce([self] {
                                                      if (self) self->refresh();
                                                    }));
  bar_ = frame.bar;
  area_ = frame.area;
  scope_.watch(ministriesListControllerProvider, [self](const auto&) {
    if (self && self->started_) self->renderChildren();
  });
  started_ = true;
  build();
}

void MinistryDetailBody::setMinistry(Ministry ministry) {
  if (ministry == ministry_) return;
  ministry_ = std::move(ministry);
  build();
}

void MinistryDetailBody::build() {
  renderBar();
  ScrollPage page =
      makeScrollColumn({.maxWidth = kMinistryDetailColumn, .margins = {0, 12, 0, 16}, .spacing = 0});
  foundation::ProviderContainer& container = scope_.container();

  const QString description = ministry_.description.value_or(QString());
  if (!description.isEmpty()) {
    auto* text = new KitLabel(description, TextStyles::body,
                              [](const QWidget* w) { return kitColors(w).labelPrimary; });
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* card = new HalvorenFormCard({sidePadded(text, {16, 16, 16, 16})});
    card->setObjectName(u"ministry-detail-description"_s);
    page.layout->addWidget(sidePadded(card, {16, 8, 16, 12}));
  }
  QPointer<MinistryDetailBody> self(this);
  auto* info = new MinistryInfoCard(container, ministry_, [self] {
    if (self) self->openMembers();
  });
  page.layout->addWidget(sidePadded(info, {0, 8, 0, 12}));

  childrenSlot_ = new QWidget(page.column);
  childrenSlot_->setObjectName(u"ministry-children-slot"_s);
  auto* childrenLayout = new QVBoxLayout(childrenSlot_);
  childrenLayout->setContentsMargins(0, 0, 0, 0);
  childrenLayout->setSpacing(0);
  page.layout->addWidget(childrenSlot_);
  renderChildren();

  page.layout->addWidget(new MinistryPeopleSection(container, ministry_, page.column));
  page.layout->addWidget(new MinistryChatsSection(container, ministry_, page.column));
  if (const ScopeTasksSectionBuilder buildTasks = scope_.read(scopeTasksSectionBuilderProvider)) {
    if (QWidget* tasks = buildTasks(container, u"MINISTRY"_s, ministry_.id, ministry_.name, page.column)) {
      tasks->setContentsMargins(16, 0, 16, 0);
      page.layout->addWidget(tasks);
    }
  }
  page.layout->addStretch(1);
  const int scrolled = area_->widget() ? area_->verticalScrollBar()->value() : 0;
  setScrollPageWidget(area_, page.page);
  area_->verticalScrollBar()->setValue(scrolled);
}

void MinistryDetailBody::renderBar() {
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  AuthTopBar* top = bar_->topBar();
  top->setTitle(ministry_.name);
  QPointer<MinistryDetailBody> self(this);
  if (options_.onClose) {
    top->setOnBack([self] {
      if (self && self->options_.onClose) self->options_.onClose();
    });
  } else if (options_.showBack) {
    top->setOnBack([self] {
      if (self)
        foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kMinistryDetailArea);
    });
  } else {
    top->setOnBack({});
  }
  std::optional<TeamEditPill> edit;
  if (ministry_.canEdit()) {
    edit = TeamEditPill{s.ministriesDetailEdit(), s.ministriesDetailEditLabel(), u"ministry-detail-edit"_s,
                        [self] {
                          if (self) self->edit();
                        }};
  }
  setTeamEditPill(bar_, std::move(edit));
}

void MinistryDetailBody::renderChildren() {
  if (!childrenSlot_) return;
  auto* layout = static_cast<QVBoxLayout*>(childrenSlot_->layout());
  // The children come again with the ministries list: where the slot stands in the Tab order, the keyboard
  // on one kept on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout);
  const auto list = scope_.read(ministriesListControllerProvider);
  const QList<Ministry> children =
      ministryChildren(list.valueOrNull() ? *list.valueOrNull() : QList<Ministry>{}, ministry_.id);
  childrenSlot_->setVisible(!children.isEmpty());
  if (children.isEmpty()) return;
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  auto* header = new MinistrySectionHeader(s.ministriesDetailChildren(), children.size(), std::nullopt, {},
                                           childrenSlot_);
  header->setObjectName(u"ministry-children-header"_s);
  layout->addWidget(header);
  QList<QWidget*> rows;
  QPointer<MinistryDetailBody> self(this);
  for (const Ministry& child : children) {
    auto* row = new HalvorenFormRow(child.name);
    row->setObjectName(u"ministry-child-"_s + QString::number(child.id));
    row->setChevron(true);
    auto childPtr = std::make_shared<const Ministry>(child);
    row->setOnTap([self, childPtr] {
      if (!self) return;
      foundation::spawn(
          adaptivePush(self->scope_.container(), self, AppRoutes::ministryDetailPath(childPtr->id),
                       std::any(MinistryPtr(childPtr))),
          kMinistryDetailArea);
    });
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows);
  card->setObjectName(u"ministry-children"_s);
  layout->addWidget(sidePadded(card, {16, 0, 16, 12}));
  rebuilt.placeLaidOut(layout);
  rebuilt.handBack(childrenSlot_);
}

void MinistryDetailBody::edit() {
  foundation::spawn(runEdit(this, &scope_.container(), std::make_shared<const Ministry>(ministry_)),
                    kMinistryDetailArea);
}

QCoro::Task<> MinistryDetailBody::runEdit(QPointer<MinistryDetailBody> self,
                                          foundation::ProviderContainer* container, MinistryPtr ministry) {
  const std::any result =
      co_await adaptivePush(*container, self, AppRoutes::ministryEditPath(ministry->id), std::any(ministry));
  if (!self) co_return;
  MinistryPtr saved = teamSavedItem<Ministry>(result);
  if (saved && self->options_.onEdited) self->options_.onEdited(saved);
}

void MinistryDetailBody::openMembers() {
  foundation::spawn(adaptivePush(scope_.container(), this, AppRoutes::ministryMembersPath(ministry_.id),
                                 std::any(MinistryPtr(std::make_shared<const Ministry>(ministry_)))),
                    kMinistryDetailArea);
}

void MinistryDetailBody::refresh() {
  foundation::ProviderContainer& c = scope_.container();
  c.invalidate(ministryRosterProvider(ministry_.id));
  c.invalidate(ministryResponsiblesProvider(ministry_.id));
  c.invalidate(ministryChatsProvider(ministry_.id));
}

void MinistryDetailBody::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

MinistryDetailScreen::MinistryDetailScreen(foundation::ProviderContainer& container, Ministry ministry,
                                           QWidget* parent)
    : QWidget(parent), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-detail-screen"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<MinistryDetailScreen> self(this);
  body_ = new MinistryDetailBody(container, ministry_,
                                 {.showBack = true,
                                  .onEdited =
                                      [self](MinistryPtr saved) {
                                        if (!self || !saved) return;
                                        self->ministry_ = *saved;
                                        self->body_->setMinistry(*saved);
                                      }},
                                 this);
  layout->addWidget(body_);
}

void MinistryDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
