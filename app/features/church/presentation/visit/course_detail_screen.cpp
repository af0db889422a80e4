#include "app/features/church/presentation/visit/course_detail_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/church/presentation/rows/showcase_section_label.h"
#include "app/features/church/presentation/visit/course_texts.h"
#include "app/features/church/presentation/visit/visit_glyph_view.h"
#include "app/features/church/presentation/visit/visit_glyphs.h"
#include "app/features/church/presentation/visit/visit_pill_wrap.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kAboutRadius = 26;
// Room under the about card for its shadow.
constexpr int kAboutShadowRoom = 4;

char32_t factGlyph(CourseFactKind kind) {
  switch (kind) {
    case CourseFactKind::format:
      return VisitGlyphs::users;
    case CourseFactKind::meetings:
      return VisitGlyphs::list;
    case CourseFactKind::schedule:
      return VisitGlyphs::clock;
    case CourseFactKind::start:
      return VisitGlyphs::calendar;
    case CourseFactKind::price:
      return VisitGlyphs::tag;
  }
  return VisitGlyphs::sparkle;
}

QString factKey(CourseFactKind kind) {
  switch (kind) {
    case CourseFactKind::format:
      return u"format"_s;
    case CourseFactKind::meetings:
      return u"meetings"_s;
    case CourseFactKind::schedule:
      return u"schedule"_s;
    case CourseFactKind::start:
      return u"start"_s;
    case CourseFactKind::price:
      return u"price"_s;
  }
  return {};
}

QWidget* factRow(const CourseFact& fact) {
  auto* row = new QWidget;
  row->setObjectName(u"course-fact-"_s + factKey(fact.kind));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);
  layout->addWidget(
      new VisitGlyphView(factGlyph(fact.kind), [](const QWidget* w) { return colors(w).accent; }), 0,
      Qt::AlignVCenter);
  auto* label = new KitLabel(fact.label, TextStyles::headline,
                             [](const QWidget* w) { return kitColors(w).labelPrimary; });
  label->setMaxLines(2);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(label, 2, Qt::AlignVCenter);
  auto* value = new KitLabel(fact.value, TextStyles::body,
                             [](const QWidget* w) { return kitColors(w).labelSecondary; });
  value->setMaxLines(3);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(value, 3, Qt::AlignVCenter);
  row->setMinimumHeight(52);
  return row;
}

}  // namespace

CourseAboutCard::CourseAboutCard(const QString& text, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16 + kAboutShadowRoom);
  auto* label = new KitLabel(
      text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(label);
}

void CourseAboutCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0, 0, 0, -kAboutShadowRoom), kAboutRadius);
  paintShadow(p, shape, withOpacity(Qt::black, 0.04), {0, 2}, 4);
  p.fillPath(shape, colors(this).surface);
}

CourseDetailScreen::CourseDetailScreen(foundation::ProviderContainer& container, CourseDetailArgs args,
                                       QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)) {
  setObjectName(u"course-detail-screen"_s);
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  const GuestCourse& course = args_.course;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(std::nullopt);
  QPointer<CourseDetailScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    foundation::spawn(
        BackNavigation::popOrGo(self->container_, self, AppRoutes::churchVitrinePath(self->args_.slug)),
        u"[Courses]"_s);
  });
  column->addWidget(bar);

  ScrollPage page = makeScrollPage(this, {.maxWidth = 720, .margins = {16, 16, 16, 24}, .spacing = 0});
  page.area->setObjectName(u"course-detail-list"_s);
  auto* title = new KitLabel(
      course.title, TextStyle{22, QFont::Bold}, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      page.column);
  title->setObjectName(u"course-detail-title"_s);
  title->setMaxLines(0);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  page.layout->addWidget(title);
  if (!course.tags.isEmpty()) {
    page.layout->addSpacing(8);
    auto* tags = new VisitPillWrap(course.tags, VisitPillWrap::Look::tinted, 4, page.column);
    tags->setObjectName(u"course-detail-tags"_s);
    page.layout->addWidget(tags);
  }
  if (const std::optional<QString> about = courseAboutText(course)) {
    page.layout->addSpacing(16);
    page.layout->addWidget(new ShowcaseSectionLabel(s.churchVisitCourseAbout(), page.column));
    auto* card = new CourseAboutCard(*about, page.column);
    card->setObjectName(u"course-detail-about"_s);
    page.layout->addWidget(card);
  }
  const QList<CourseFact> facts = courseHowItGoesFacts(s, course);
  if (!facts.isEmpty()) {
    page.layout->addSpacing(16);
    page.layout->addWidget(new ShowcaseSectionLabel(s.churchVisitCourseHowItWorks(), page.column));
    QList<QWidget*> rows;
    for (const CourseFact& fact : facts) rows.append(factRow(fact));
    auto* card = new HalvorenFormCard(rows, page.column);
    card->setObjectName(u"course-detail-how-it-works"_s);
    card->setDividerIndent(50, 0);
    page.layout->addWidget(card);
  }
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);
}

void CourseDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
