// Every kind of the kit's toggles read and announced as a screen reader needs: a switch and the consent box as
// check boxes, the pills of one choice as radio buttons and of several as check boxes, a segment and a tab
// as page tabs, each with its state before and after Space and a click, one state change heard for each
// change, and the picture following the state.
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/consent/consent_checkbox.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/navigation/halvoren_tab.h"
#include "app/core/ui/navigation/halvoren_tab_bar.h"
#include "app/core/ui/testing/toggle_reading_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::ToggleCase;
using testing::ToggleUnderTest;

// The screen that owns a group of pills: it keeps the selection and sets it back after each tap.
struct PillsOwner : QObject {
  explicit PillsOwner(QObject* pills) : QObject(pills) {}
  QSet<QString> chosen;
  std::function<void(const QString&)> onTap;
};

ToggleTarget* toggleOf(QWidget* widget) { return dynamic_cast<ToggleTarget*>(widget); }

class KitTogglesAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(480, 320);
    window_.show();
  }
  void TearDown() override {
    qDeleteAll(window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    clearApplicationTheme();
  }
  void settle() {
    foundation::testing::settleUi(clock_);
    clock_.advance(std::chrono::seconds(1));
    foundation::testing::settleUi(clock_);
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

const QList<ChoicePill> kPills = {
    {u"a"_s, u"Weekly"_s, {}}, {u"b"_s, u"Monthly"_s, {}}, {u"c"_s, u"Yearly"_s, {}}};

TEST_F(KitTogglesAccessibilityTest, EveryKindReadsItsStateAndTellsEachChangeOnce) {
  const std::vector<ToggleCase> cases = {
      {"settings switch", QAccessible::CheckBox,
       [](QWidget* parent) {
         auto* s = new HalvorenSwitch(parent);
         s->setAccessibleName(u"Sound"_s);
         s->setOnChanged([s](bool on) { s->setOn(on); });
         return ToggleUnderTest{s, nullptr};
       }},
      {"compact switch", QAccessible::CheckBox,
       [](QWidget* parent) {
         auto* s = new HalvorenSwitch(HalvorenSwitch::Size::compact, parent);
         s->setAccessibleName(u"All day"_s);
         s->setOnChanged([s](bool on) { s->setOn(on); });
         return ToggleUnderTest{s, nullptr};
       }},
      {"consent check box", QAccessible::CheckBox,
       [](QWidget* parent) {
         auto* box = new ConsentCheckbox(parent);
         box->setOnTap([box] { box->setChecked(!box->isChecked()); });
         return ToggleUnderTest{box, nullptr};
       }},
      {"chip of several", QAccessible::CheckBox,
       [](QWidget* parent) {
         auto* pills = new HalvorenChoicePills(kPills, parent);
         pills->setGeometry(0, 0, 480, 60);
         auto* owner = new PillsOwner(pills);
         owner->onTap = [pills, owner](const QString& v) {
           if (!owner->chosen.remove(v)) owner->chosen.insert(v);
           pills->setMultipleChoice(owner->chosen, owner->onTap);
         };
         pills->setMultipleChoice({}, owner->onTap);
         pills->show();
         return ToggleUnderTest{toggleOf(pills->pill(u"a"_s)), nullptr};
       }},
      {"pill of one choice", QAccessible::RadioButton,
       [](QWidget* parent) {
         auto* pills = new HalvorenChoicePills(kPills, parent);
         pills->setGeometry(0, 0, 480, 60);
         auto* owner = new PillsOwner(pills);
         owner->onTap = [pills, owner](const QString& v) { pills->setSingleChoice(v, owner->onTap); };
         pills->setSingleChoice(std::nullopt, owner->onTap);
         pills->show();
         return ToggleUnderTest{toggleOf(pills->pill(u"a"_s)), toggleOf(pills->pill(u"c"_s))};
       }},
      {"segment", QAccessible::PageTab,
       [](QWidget* parent) {
         // The raised plate's shadow reaches into the next tab: the chosen ones are kept away from the first.
         auto* bar = new HalvorenSegmentedBar(
             {{.label = u"Day"_s}, {.label = u"Week"_s}, {.label = u"Month"_s}, {.label = u"Year"_s}}, 3, {},
             parent);
         bar->setOnChanged([bar](int i) { bar->setSelectedIndex(i); });
         bar->setGeometry(0, 0, 480, bar->sizeHint().height());
         bar->show();
         return ToggleUnderTest{toggleOf(bar->tab(0)), toggleOf(bar->tab(2))};
       }},
      {"tab of the tab bar", QAccessible::PageTab,
       [](QWidget* parent) {
         auto* bar = new HalvorenTabBar(
             {{.label = u"Chats"_s}, {.label = u"Tasks"_s}, {.label = u"Church"_s}}, 1, parent);
         bar->setOnSelected([bar](int i) { bar->setSelectedIndex(i); });
         bar->setGeometry(0, 0, 480, bar->sizeHint().height());
         bar->show();
         return ToggleUnderTest{bar->findChild<HalvorenTab*>(u"home-tab-0"_s),
                                bar->findChild<HalvorenTab*>(u"home-tab-2"_s)};
       }},
  };
  for (const ToggleCase& c : cases) {
    testing::expectToggleReadAndAnnounced(&window_, c, [this] { settle(); });
    qDeleteAll(window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  }
}

}  // namespace
}  // namespace halvoren
