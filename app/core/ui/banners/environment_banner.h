// EnvironmentBanner: a diagonal ribbon in the top end corner over the whole application with the
// environment's name in upper case (DEV, BETA, STAGING) on every build that is not the production one. It
// covers its child and lets every click through.
//
//   auto* root = new EnvironmentBanner(u"staging"_s, mainView);    // "prod" shows nothing
//
// UI thread only. Owns its child.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class EnvironmentBanner : public QWidget {
  Q_OBJECT

 public:
  EnvironmentBanner(QString environmentName, QWidget* child, QWidget* parent = nullptr);

  // The ribbon's text; empty on the production build.
  QString ribbonText() const;
  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString name_;
  QWidget* child_;
  QWidget* ribbon_ = nullptr;
};

}  // namespace halvoren
