// A form's check rows and its single choice's radios read as a screen reader needs: a check box named by its
// label and a radio button, each with its state before and after Space and a click, one state change heard
// for each change, and the picture following the state.
#include "app/features/forms/presentation/fields/form_check_row.h"
#include "app/features/forms/presentation/fields/form_compact_radio.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/toggle_reading_testing.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::ToggleCase;
using testing::ToggleUnderTest;

TEST(FormTogglesAccessibilityTest, CheckRowsAndRadiosReadTheirStateAndTellEachChangeOnce) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  window.resize(360, 200);
  window.show();
  const std::vector<ToggleCase> cases = {
      {"check row", QAccessible::CheckBox,
       [](QWidget* parent) {
         auto* row = new FormCheckRow(u"Anna Petrova"_s, parent);
         row->setOnToggled([row](bool on) { row->setChecked(on); });
         row->setGeometry(0, 0, 320, row->heightForWidth(320));
         EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), u"Anna Petrova"_s)
             << "named by its label";
         return ToggleUnderTest{row, nullptr};
       }},
      {"radio of a single choice", QAccessible::RadioButton,
       [](QWidget* parent) {
         auto* first = new FormCompactRadio(u"morning"_s, std::nullopt, parent);
         auto* second = new FormCompactRadio(u"evening"_s, std::nullopt, parent);
         first->setAccessibleName(u"Morning"_s);
         second->setAccessibleName(u"Evening"_s);
         second->move(0, 40);
         const auto choose = [first, second](const QString& value) {
           first->setGroupValue(value);
           second->setGroupValue(value);
         };
         first->setOnSelected([choose] { choose(u"morning"_s); });
         second->setOnSelected([choose] { choose(u"evening"_s); });
         return ToggleUnderTest{first, second};
       }},
  };
  for (const ToggleCase& c : cases) {
    testing::expectToggleReadAndAnnounced(&window, c);
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
