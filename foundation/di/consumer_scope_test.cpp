#include "foundation/di/consumer_scope.h"

#include "foundation/async/microtask.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::foundation {
namespace {

using di_testing::Counter;
using di_testing::endTurn;

// A screen that shows a counter kept by an auto-dispose controller.
class CounterScreen : public QWidget {
 public:
  CounterScreen(ProviderContainer& container, const NotifierProvider<Counter>& counter)
      : scope_(container, this), label_(new QLabel(this)) {
    scope_.watch(counter, [this](const auto& value) { label_->setNum(value); });
  }
  QString shown() const { return label_->text(); }

 private:
  ConsumerScope scope_;
  QLabel* label_;
};

TEST(ConsumerScopeTest, WatchShowsTheCurrentValueAndEveryChange) {
  const auto counterProvider = NotifierProvider<Counter>::autoDispose("counterProvider");
  ProviderContainer container;
  CounterScreen screen(container, counterProvider);
  EXPECT_EQ(screen.shown(), QStringLiteral("0"));
  container.read(counterProvider.notifier())->set(7);
  EXPECT_EQ(screen.shown(), QStringLiteral("7"));
}

TEST(ConsumerScopeTest, DestroyingTheWidgetEndsItsSubscriptionsAndLetsItsControllerGo) {
  bool controllerDisposed = false;
  const auto counterProvider = NotifierProvider<Counter>::autoDispose("counterProvider", [&](Ref& ref) {
    ref.onDispose([&] { controllerDisposed = true; });
    return std::make_shared<Counter>();
  });
  ProviderContainer container;
  auto parent = std::make_unique<QWidget>();
  auto* screen = new CounterScreen(container, counterProvider);
  screen->setParent(parent.get());
  auto controller = container.read(counterProvider.notifier());
  controller->set(3);
  endTurn();
  EXPECT_TRUE(container.exists(counterProvider));

  delete screen;
  endTurn();
  EXPECT_TRUE(controllerDisposed);
  EXPECT_FALSE(container.exists(counterProvider));
  EXPECT_FALSE(controller->mounted());
}

TEST(ConsumerScopeTest, ScopeThatOutlivesItsWidgetStopsWhenTheWidgetGoes) {
  const auto counterProvider = NotifierProvider<Counter>::keepAlive("counterProvider");
  ProviderContainer container;
  auto widget = std::make_unique<QWidget>();
  ConsumerScope scope(container, widget.get());
  int calls = 0;
  scope.listen(counterProvider, [&](const auto&, const auto&) { ++calls; });
  auto counter = container.read(counterProvider.notifier());
  counter->set(1);
  widget.reset();
  counter->set(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scope.owner(), nullptr);
}

TEST(ConsumerScopeTest, ListenHearsChangesWithThePreviousValueAndReadCreatesNoSubscription) {
  const auto counterProvider = NotifierProvider<Counter>::autoDispose("counterProvider");
  const auto labelProvider = Provider<QString>::autoDispose(
      "labelProvider", [&](Ref& ref) { return QStringLiteral("n=%1").arg(ref.watch(counterProvider)); });
  ProviderContainer container;
  QWidget widget;
  ConsumerScope scope(container, &widget);
  QStringList heard;
  scope.listen(labelProvider, [&](const std::optional<QString>& previous, const QString& next) {
    heard << previous.value_or(QStringLiteral("-")) + QStringLiteral(" -> ") + next;
  });
  EXPECT_EQ(scope.read(labelProvider), QStringLiteral("n=0"));
  scope.read(counterProvider.notifier())->set(4);
  endTurn();
  EXPECT_EQ(heard, QStringList({"n=0 -> n=4"}));

  scope.clear();
  endTurn();
  EXPECT_FALSE(container.exists(labelProvider));
  EXPECT_FALSE(container.exists(counterProvider));
}

}  // namespace
}  // namespace halvoren::foundation
