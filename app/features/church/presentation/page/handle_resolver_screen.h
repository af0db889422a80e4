// HandleResolverScreen: "/h/<handle>", a public handle that may name a church or a person. While the answer
// is loading it shows a spinner ("handle-resolver-loading"); a church replaces it by the church's page
// "/c/<handle>", anyone else by the profile "/u/<handle>" (replaced, so that back never returns here); a
// failure says so and offers Retry ("handle-resolver-error", "handle-resolver-retry").
//
//   auto* screen = new HandleResolverScreen(container, u"grace"_s);
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HandleResolverScreen : public QWidget {
  Q_OBJECT

 public:
  HandleResolverScreen(foundation::ProviderContainer& container, QString handle, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showContent(QWidget* content);

  foundation::ConsumerScope scope_;
  QString handle_;
  QWidget* content_ = nullptr;
  bool replaced_ = false;
};

}  // namespace halvoren
