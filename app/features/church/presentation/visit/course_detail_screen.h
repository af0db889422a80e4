// CourseDetailScreen: a guest course's page at "/c/<slug>/course", shown from the course it was opened with
// (it asks the server for nothing): the title (22 px bold) with its tags, "About the course" with the about
// text (course_texts.h) when it is not blank, and "How it works" with the course's facts when it has any.
// A top bar without a title; back pops, else goes to the church page "/c/<slug>".
//
// CourseAboutCard: a full-width rounded card on the surface colour with a light shadow and 16 px inside,
// holding a text in the 17 px body style with no line limit; the church page's description uses it too.
//
//   auto* page = new CourseDetailScreen(container, args);      // args: CourseDetailArgs
//   layout->addWidget(new CourseAboutCard(showcase.description.value_or(QString()), this));
//
// Keys: "course-detail-screen", "course-detail-title", "course-detail-tags", "course-detail-about",
// "course-detail-how-it-works", rows "course-fact-<format|meetings|schedule|start|price>". Stateless.
// UI thread only.
#pragma once

#include "app/features/church/presentation/visit/course_detail_args.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class CourseAboutCard : public QWidget {
  Q_OBJECT

 public:
  explicit CourseAboutCard(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class CourseDetailScreen : public QWidget {
  Q_OBJECT

 public:
  CourseDetailScreen(foundation::ProviderContainer& container, CourseDetailArgs args,
                     QWidget* parent = nullptr);

  const CourseDetailArgs& args() const { return args_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  foundation::ProviderContainer& container_;
  CourseDetailArgs args_;
};

}  // namespace halvoren
