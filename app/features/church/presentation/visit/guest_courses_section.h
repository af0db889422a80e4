// GuestCoursesSection: the church page's strip of courses for guests: the caption "Courses for guests" over
// one horizontally scrolling row of CourseCards in list order, 10 px apart and all as tall as the tallest.
// Tapping a card runs the open action with its course. With no course it shows nothing and stays hidden.
//
//   auto* courses = new GuestCoursesSection(showcase.courses, [=](const GuestCourse& course) {
//     openGuestCourse(container, showcase.slug, course);
//   }, this);
//
// CourseCard (310 px wide, one tap target, "course-card-<index>"): an accent tile with an open book, the title
// (two lines at most) with the chips (course_texts.h) under it, the short description (three lines), and the
// start line "Start — …" with a round arrow badge at its end. UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

class CourseCard : public TapTarget {
  Q_OBJECT

 public:
  CourseCard(GuestCourse course, std::function<void()> onTap, QWidget* parent = nullptr);

  const GuestCourse& course() const { return course_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GuestCourse course_;
};

class GuestCoursesSection : public QWidget {
  Q_OBJECT

 public:
  GuestCoursesSection(QList<GuestCourse> courses, std::function<void(const GuestCourse&)> onOpen,
                      QWidget* parent = nullptr);

  QList<CourseCard*> cards() const { return cards_; }

 private:
  QList<CourseCard*> cards_;
  QScrollArea* strip_ = nullptr;
};

}  // namespace halvoren
