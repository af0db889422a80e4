#include "app/features/church/presentation/page/church_vitrine_body.h"

#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/church/presentation/page/church_avatar_color.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/share_church_sheet.h"
#include "app/features/church/presentation/page/showcase_donation_row.h"
#include "app/features/church/presentation/page/showcase_forms_block.h"
#include "app/features/church/presentation/page/video_greeting_card.h"
#include "app/features/church/presentation/rows/legal_plate.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/rows/showcase_glyphs.h"
#include "app/features/church/presentation/visit/course_detail_args.h"
#include "app/features/church/presentation/visit/guest_courses_section.h"
#include "app/features/church/presentation/visit/visit_card.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBodyArea = u"[ChurchPage]"_s;
constexpr int kBodySide = 16;
constexpr int kAvatarSide = 96;
constexpr int kAvatarThumb = 240;
constexpr double kAboutRadius = 26;
constexpr char32_t kShareGlyph = 0xE408;  // share-network

// The about card: on the surface colour with a light shadow, the description without a line limit.
class AboutCard : public QWidget {
 public:
  AboutCard(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* label = new KitLabel(
        text, TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; }, this);
    label->setObjectName(u"showcase-about-text"_s);
    label->setMaxLines(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), kAboutRadius);
    paintShadow(p, shape, QColor(0, 0, 0, 10), QPointF(0, 2), 4);
    p.fillPath(shape, colors(this).surface);
  }
};

// A text button whose label wraps: the pastor link is longer than a phone-wide column.
class WrappingTextButton : public TapTarget {
 public:
  WrappingTextButton(const QString& text, QWidget* parent) : TapTarget(parent) {
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    label_ = new KitLabel(
        text, TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; }, this);
    label_->setMaxLines(2);
    label_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label_);
  }
  QString text() const { return label_->text(); }

 private:
  KitLabel* label_;
};

// The covenant section comes after the question (and donation) rows, before the forms and what follows them.
bool followsCovenantSection(ChurchVitrineSection::Kind kind) {
  using Kind = ChurchVitrineSection::Kind;
  return kind == Kind::singleForm || kind == Kind::formsBlock || kind == Kind::smallGroups ||
         kind == Kind::join || kind == Kind::legal;
}

QWidget* inset(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(kBodySide, 0, kBodySide, 0);
  layout->setSpacing(0);
  child->setParent(holder);
  layout->addWidget(child);
  return holder;
}

}  // namespace

ChurchVitrineBody::ChurchVitrineBody(foundation::ProviderContainer& container, ChurchShowcase showcase,
                                     VitrineJoinAffordance affordance, QMargins insets, QWidget* header,
                                     QWidget* parent)
    : QWidget(parent), container_(container), showcase_(std::move(showcase)), affordance_(affordance) {
  setObjectName(u"church-vitrine-body"_s);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  const ScrollPage page = makeScrollPage(this, {.margins = insets, .spacing = 16});
  area_ = page.area;
  area_->setObjectName(u"church-vitrine-scroll"_s);
  outer->addWidget(page.area);
  if (header) {
    header->setParent(page.column);
    page.layout->addWidget(inset(header, page.column));
  }
  bool covenantPlaced = false;
  const auto placeCovenant = [&] {
    covenantPlaced = true;
    QWidget* covenant =
        container_.read(churchCovenantSectionBuilderProvider)(container_, showcase_.slug, page.column);
    if (!covenant) return;
    // Added without a holder, so that while it hides itself it takes no room and no spacing.
    covenant->setContentsMargins(kBodySide, 0, kBodySide, 0);
    page.layout->addWidget(covenant);
  };
  for (const ChurchVitrineSection& section : churchVitrineSections(showcase_, affordance_)) {
    if (!covenantPlaced && followsCovenantSection(section.kind)) placeCovenant();
    QWidget* block = buildSection(section, page.column);
    if (!block) continue;
    // The courses lay themselves out across the whole width.
    QWidget* placed = section.kind == ChurchVitrineSection::Kind::courses ? block : inset(block, page.column);
    // The donation row's place takes no room until the block has a way to give.
    if (auto* donation = qobject_cast<ShowcaseDonationRow*>(block)) {
      placed->setVisible(donation->hasRow());
      connect(donation, &ShowcaseDonationRow::rowChanged, placed, &QWidget::setVisible);
    }
    page.layout->addWidget(placed);
  }
  if (!covenantPlaced) placeCovenant();
  page.layout->addStretch(1);
}

void ChurchVitrineBody::push(const QString& location, std::any extra) {
  foundation::spawn(container_.read(appRouterProvider)->push(location, std::move(extra)), kBodyArea);
}

QWidget* ChurchVitrineBody::buildSection(const ChurchVitrineSection& section, QWidget* parent) {
  using Kind = ChurchVitrineSection::Kind;
  QPointer<ChurchVitrineBody> self(this);
  const QString slug = showcase_.slug;
  switch (section.kind) {
    case Kind::header:
      return buildHeader(parent);
    case Kind::video:
      return new VideoGreetingCard(container_, *showcase_.video, parent);
    case Kind::about:
      return buildAbout(parent);
    case Kind::visit: {
      auto* card = new VisitCard(
          container_, showcase_.serviceSlots, showcase_.timezone,
          [self, slug] {
            if (self) self->push(AppRoutes::churchVisitPath(slug));
          },
          parent);
      card->setObjectName(u"showcase-visit-card"_s);
      return card;
    }
    case Kind::courses: {
      auto* courses = new GuestCoursesSection(
          showcase_.courses,
          [self, slug](const GuestCourse& course) {
            if (self) openGuestCourse(self->container_, slug, course);
          },
          parent);
      courses->setObjectName(u"showcase-courses"_s);
      return courses;
    }
    case Kind::share:
    case Kind::askQuestion:
    case Kind::questionTopic:
    case Kind::smallGroups:
      return buildActionRow(section, parent);
    case Kind::donation:
      return new ShowcaseDonationRow(container_, slug, parent);
    case Kind::singleForm:
    case Kind::formsBlock:
      return buildForms(section, parent);
    case Kind::join:
      return buildJoin(parent);
    case Kind::legal: {
      auto* plate = new LegalPlate(showcase_.legal, parent);
      plate->setObjectName(u"showcase-legal"_s);
      return plate;
    }
  }
  return nullptr;
}

// The rows that lead on: share the church, ask a question (in general or on a topic), the small groups.
QWidget* ChurchVitrineBody::buildActionRow(const ChurchVitrineSection& section, QWidget* parent) {
  using Kind = ChurchVitrineSection::Kind;
  const ChurchPageStrings t = ChurchPageStrings::of(parent);
  QPointer<ChurchVitrineBody> self(this);
  const QString slug = showcase_.slug;
  switch (section.kind) {
    case Kind::share: {
      auto* row = new ShowcaseActionRow(
          kShareGlyph, t.churchPageShareRowTitle(), t.churchPageShareRowSubtitle(),
          [self] {
            if (self)
              foundation::spawn(showShareChurchSheet(self, self->container_, self->showcase_), kBodyArea);
          },
          parent);
      row->setObjectName(u"showcase-share-row"_s);
      return row;
    }
    case Kind::askQuestion: {
      auto* row = new ShowcaseActionRow(
          questionTopicIcon(u"question"_s), t.churchPageAskTitle(), t.churchPageAskSubtitle(),
          [self, slug] {
            if (self) self->push(AppRoutes::churchQuestionsPath(slug));
          },
          parent);
      row->setObjectName(u"showcase-question-row"_s);
      return row;
    }
    case Kind::questionTopic: {
      const ShowcaseQuestionTopic& topic = *section.topic;
      const qint64 id = topic.id;
      auto* row = new ShowcaseActionRow(
          questionTopicIcon(topic.icon), topic.title, topic.subtitle.value_or(t.churchPageAskSubtitle()),
          [self, slug, id] {
            if (self) self->push(AppRoutes::churchQuestionsPath(slug, id));
          },
          parent);
      row->setObjectName(u"showcase-question-topic-"_s + QString::number(id));
      return row;
    }
    case Kind::smallGroups: {
      auto* row = new ShowcaseActionRow(
          ShowcaseGlyphs::usersThree, t.churchPageGroupsTitle(), t.churchPageGroupsSubtitle(),
          [self, slug] {
            if (self) self->push(AppRoutes::guestGroupsPath(slug));
          },
          parent);
      row->setObjectName(u"showcase-groups-row"_s);
      return row;
    }
    default:
      break;
  }
  return nullptr;
}

// One form as a row, or a block of forms.
QWidget* ChurchVitrineBody::buildForms(const ChurchVitrineSection& section, QWidget* parent) {
  QPointer<ChurchVitrineBody> self(this);
  const QString slug = showcase_.slug;
  if (section.kind == ChurchVitrineSection::Kind::singleForm) {
    return makeSingleFormRow(
        slug, section.forms->forms.first(),
        [self](const QString& to) {
          if (self) self->push(to);
        },
        parent);
  }
  auto* block = new ShowcaseFormsBlock(
      slug, *section.forms,
      [self](const QString& to) {
        if (self) self->push(to);
      },
      parent);
  block->setObjectName(u"showcase-forms-block-"_s + showcaseFormsBlockKey(*section.forms));
  return block;
}

QWidget* ChurchVitrineBody::buildHeader(QWidget* parent) {
  const ChurchPageStrings t = ChurchPageStrings::of(parent);
  auto* header = new QWidget(parent);
  header->setObjectName(u"showcase-header"_s);
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(8);
  auto* avatar = new HalvorenAvatar(showcase_.name, showcase_.id, kAvatarSide, header);
  avatar->setObjectName(u"showcase-avatar"_s);
  avatar->setAvatarUrl(showcase_.logoUrl);
  avatar->setThumbSize(kAvatarThumb);
  avatar->setColor(churchAvatarColor(showcase_));
  avatar->setOpensViewer(true);
  layout->addWidget(avatar, 0, Qt::AlignHCenter);
  auto* name = new KitLabel(
      showcase_.name, TextStyle{24, QFont::Bold}, [](const QWidget* w) { return colors(w).textPrimary; },
      header);
  name->setObjectName(u"showcase-name"_s);
  name->setMaxLines(3);
  name->setAlignment(Qt::AlignHCenter);
  layout->addWidget(name);
  const QString kind = showcase_.kindLabel.value_or(showcase_.isChurch ? t.churchPageKindChurch()
                                                                       : t.churchPageKindOrganization());
  auto* kindLabel = new KitLabel(
      kind, TextStyles::callout, [](const QWidget* w) { return colors(w).textSecondary; }, header);
  kindLabel->setObjectName(u"showcase-kind"_s);
  kindLabel->setAlignment(Qt::AlignHCenter);
  layout->addWidget(kindLabel);
  return header;
}

QWidget* ChurchVitrineBody::buildAbout(QWidget* parent) {
  auto* card = new AboutCard(*showcase_.description, parent);
  card->setObjectName(u"showcase-about"_s);
  return card;
}

QWidget* ChurchVitrineBody::buildJoin(QWidget* parent) {
  const ChurchPageStrings t = ChurchPageStrings::of(parent);
  auto* block = new QWidget(parent);
  block->setObjectName(u"showcase-join-cta"_s);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  QPointer<ChurchVitrineBody> self(this);
  auto* join = new PrimaryButton(t.churchPageJoinAsGuest(), block);
  join->setObjectName(u"showcase-join-button"_s);
  join->setOnPressed([self] {
    if (!self) return;
    self->container_.read(churchJoinSheetOpenerProvider)(self, self->container_, self->showcase_.name,
                                                         self->showcase_.slug);
  });
  layout->addWidget(join);
  if (affordance_ == VitrineJoinAffordance::signInToJoin) {
    auto* pastor = new WrappingTextButton(t.churchPagePastorLink(), block);
    pastor->setObjectName(u"showcase-pastor-link"_s);
    pastor->setOnTap([self] {
      if (!self) return;
      self->container_.read(pendingChurchJoinProvider.notifier())->clear();
      self->push(u"/onboarding/create-space-info"_s);
    });
    layout->addWidget(pastor);
  }
  return block;
}

}  // namespace halvoren
