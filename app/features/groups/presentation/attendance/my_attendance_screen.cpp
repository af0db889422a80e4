#include "app/features/groups/presentation/attendance/my_attendance_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/attendance/attendance_texts.h"
#include "app/features/groups/presentation/attendance/attendance_views.h"
#include "app/features/groups/presentation/attendance/my_attendance_views.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMyAttendanceArea = u"[MyAttendance]"_s;

}  // namespace

MyAttendanceScreen::MyAttendanceScreen(foundation::ProviderContainer& container, qint64 groupId,
                                       SmallGroupPtr group, QWidget* parent)
    : QWidget(parent), scope_(container, this), groupId_(groupId), group_(std::move(group)) {
  setObjectName(u"my-attendance"_s);
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(s.attendanceMyTitle());
  bar_->topBar()->setSubtitle(attendanceSubtitle(group_.get()));
  QPointer<MyAttendanceScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (!self) return;
    foundation::spawn(
        BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::groupDetailPath(self->groupId_)),
        kMyAttendanceArea);
  });
  column->addWidget(bar_);
  body_ = new RebuiltScrollPage({.maxWidth = 560, .margins = {16, 8, 16, 24}, .spacing = 12}, this);
  column->addWidget(body_, 1);
  scope_.watch(myGroupAttendanceProvider(groupId_), [self](const auto&) {
    if (self) self->render();
  });
}

void MyAttendanceScreen::render() {
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  const AttendanceTexts t{s, GroupsStrings::of(this), attendanceLocale(this)};
  const auto value = scope_.read(myGroupAttendanceProvider(groupId_));
  QPointer<MyAttendanceScreen> self(this);
  if (const MyAttendance* mine = value.valueOrNull()) {
    if (mine->hasNoMarks()) {
      const ScrollPage page = body_->begin(true);
      auto* empty =
          new AttendanceEmptyView(s.attendanceMyEmptyTitle(), myAttendanceEmptyText(t, *mine), page.column);
      empty->setObjectName(u"my-attendance-empty"_s);
      page.layout->addWidget(empty);
      body_->end();
      return;
    }
    const ScrollPage page = body_->begin(false);
    const int percent = attendanceRatePercent(mine->attendanceRate).value_or(0);
    page.layout->addWidget(new MyAttendanceHeaderCard(*mine, percent, page.column));
    auto* ribbon = new MyAttendanceRibbonCard(*mine, page.column);
    if (!ribbon->isHidden()) {
      page.layout->addWidget(ribbon);
    } else {
      ribbon->deleteLater();
    }
    page.layout->addSpacing(8);
    page.layout->addWidget(new MyAttendanceMeetings(*mine, page.column));
    auto* note = new KitLabel(
        s.attendanceMyNote(), TextStyles::caption,
        [](const QWidget* w) { return kitColors(w).labelTertiary; }, page.column);
    note->setObjectName(u"my-attendance-note"_s);
    note->setMaxLines(0);
    page.layout->addSpacing(4);
    page.layout->addWidget(note);
    body_->end();
    return;
  }
  const ScrollPage page = body_->begin(true);
  if (value.hasError()) {
    auto* error = new AttendanceErrorView(
        s.attendanceMyLoadFailed(), value.error(),
        [self] {
          if (self) self->scope_.container().invalidate(myGroupAttendanceProvider(self->groupId_));
        },
        page.column);
    error->setObjectName(u"my-attendance-error"_s);
    page.layout->addWidget(error);
  } else {
    auto* loading = new AttendanceLoadingView(page.column);
    loading->setObjectName(u"my-attendance-loading"_s);
    page.layout->addWidget(loading);
  }
  body_->end();
}

void MyAttendanceScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
