#include "app/features/church/presentation/visit/guest_courses_section.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/church/presentation/rows/showcase_icon_tile.h"
#include "app/features/church/presentation/rows/showcase_section_label.h"
#include "app/features/church/presentation/visit/course_texts.h"
#include "app/features/church/presentation/visit/visit_glyphs.h"
#include "app/features/church/presentation/visit/visit_pill_wrap.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCardWidth = 310;
constexpr double kCourseCardRadius = 26;
// Room under the card for its shadow.
constexpr int kCardShadowRoom = 4;
constexpr int kCardGap = 10;

// The round arrow at the end of the start line.
class CourseArrowBadge : public QWidget {
 public:
  explicit CourseArrowBadge(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = colors(this).accent;
    p.fillPath(pillPath(QRectF(rect())), withOpacity(accent, 0.12));
    paintIcon(p, QRectF(rect()), VisitGlyphs::arrowRight, 16, accent);
  }
};

}  // namespace

CourseCard::CourseCard(GuestCourse course, std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent), course_(std::move(course)) {
  setFixedWidth(kCardWidth);
  setAccessibleName(course_.title);
  setCursor(Qt::PointingHandCursor);
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  const auto primary = [](const QWidget* w) { return kitColors(w).labelPrimary; };
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16 + kCardShadowRoom);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new ShowcaseIconTile(VisitGlyphs::bookOpen, colors(this).accent, 48, 12, this), 0,
                 Qt::AlignTop);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(6);
  auto* title = new KitLabel(course_.title, TextStyles::headline, primary, this);
  title->setObjectName(u"course-card-title"_s);
  title->setMaxLines(2);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  heading->addWidget(title);
  const QStringList chips = courseChipTexts(s, course_);
  if (!chips.isEmpty()) {
    auto* wrap = new VisitPillWrap(chips, VisitPillWrap::Look::accent, 4, this);
    wrap->setObjectName(u"course-card-chips"_s);
    heading->addWidget(wrap);
  }
  top->addLayout(heading, 1);
  column->addLayout(top);

  if (const QString brief = course_.shortDescription.value_or(QString()).trimmed(); !brief.isEmpty()) {
    auto* description = new KitLabel(brief, TextStyles::footnote, secondary, this);
    description->setObjectName(u"course-card-description"_s);
    description->setMaxLines(3);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(description);
  }
  column->addStretch(1);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  auto* start = new KitLabel(courseStartLine(s, course_), TextStyles::footnoteMedium, secondary, this);
  start->setObjectName(u"course-card-start"_s);
  bottom->addWidget(start, 1, Qt::AlignVCenter);
  bottom->addWidget(new CourseArrowBadge(this), 0, Qt::AlignVCenter);
  column->addLayout(bottom);

  // Named by its title; what the card shows under it (its pills, the brief, when it starts) follows.
  QStringList said = chips;
  if (const QString brief = course_.shortDescription.value_or(QString()).trimmed(); !brief.isEmpty())
    said.append(brief);
  said.append(start->text());
  said.removeAll(QString());
  setAccessibleDescription(said.join(u", "_s));
  setOnTap(std::move(onTap));
}

void CourseCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape =
      roundedRect(QRectF(rect()).adjusted(0, 0, 0, -kCardShadowRoom), kCourseCardRadius);
  paintShadow(p, shape, withOpacity(Qt::black, 0.04), {0, 2}, 4);
  p.fillPath(shape, colors(this).surface);
  paintInk(p, shape);
}

GuestCoursesSection::GuestCoursesSection(QList<GuestCourse> courses,
                                         std::function<void(const GuestCourse&)> onOpen, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"guest-courses-section"_s);
  if (courses.isEmpty()) {
    setVisible(false);
    return;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* caption = new QWidget(this);
  auto* captionLayout = new QVBoxLayout(caption);
  captionLayout->setContentsMargins(16, 0, 16, 0);
  captionLayout->addWidget(
      new ShowcaseSectionLabel(ChurchVisitStrings::of(this).churchVisitCourses(), caption));
  layout->addWidget(caption);

  strip_ = makeTransparentScrollArea(this);
  strip_->setObjectName(u"guest-courses-strip"_s);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setWidgetResizable(false);
  // Parented before the cards are made, so that they read the page's language.
  auto* row = new QWidget(this);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(16, 0, 16, 0);
  rowLayout->setSpacing(kCardGap);
  const std::shared_ptr<const std::function<void(const GuestCourse&)>> open =
      std::make_shared<const std::function<void(const GuestCourse&)>>(std::move(onOpen));
  for (qsizetype i = 0; i < courses.size(); ++i) {
    const GuestCourse course = courses[i];
    auto* card = new CourseCard(
        course,
        [open, course] {
          if (*open) (*open)(course);
        },
        row);
    card->setObjectName(u"course-card-"_s + QString::number(i));
    cards_.append(card);
    rowLayout->addWidget(card);
  }
  int tallest = 0;
  for (CourseCard* card : cards_) tallest = std::max(tallest, card->heightForWidth(kCardWidth));
  for (CourseCard* card : cards_) card->setFixedHeight(tallest);
  row->adjustSize();
  setScrollPageWidget(strip_, row);
  strip_->setFixedHeight(tallest + strip_->horizontalScrollBar()->sizeHint().height());
  layout->addWidget(strip_);
}

}  // namespace halvoren
