// The start-up wiring hands the other areas the address book's own picker: what the builder makes lists the
// address book and hands back the caller's selection.
#include "app/main/contacts_picker_wiring.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/presentation/contact_picker_list.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/reactive/stream.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ContactsPickerWiringTest, TheBuilderMakesTheAddressBooksPickerAndFollowsTheCaller) {
  setApplicationTheme(HalvorenTheme::light());
  foundation::StreamController<QList<Contact>> book;
  auto stream = book.stream();
  std::vector<foundation::Override> overrides = contactsPickerOverrides();
  overrides.push_back(contactsListProvider.overrideWith([stream](foundation::Ref&) { return stream; }));
  overrides.push_back(listScopeFilterAvailableProvider.overrideWith([](foundation::Ref&) { return false; }));
  overrides.push_back(effectiveContactScopeProvider.overrideWithValue(ListScope::all));
  overrides.push_back(
      activeWorkspaceIdProvider.overrideWith([](foundation::Ref&) { return std::optional<qint64>(1); }));
  foundation::ProviderContainer container(std::move(overrides));
  const ContactPickerBuilder build = container.read(contactPickerBuilderProvider);
  ASSERT_TRUE(build);

  QWidget parent;
  QList<qint64> toggled;
  ContactPickerOptions options;
  options.selectedUserIds = QList<qint64>{};
  options.onToggle = [&toggled](const Contact& c) { toggled.append(*c.userId); };
  options.excludeUserIds = {12};
  ContactPickerHandle handle = build(container, std::move(options), &parent);
  auto* picker = qobject_cast<ContactPickerList*>(handle.widget);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->parentWidget(), &parent);
  parent.resize(400, 600);
  parent.show();

  Contact ann;
  ann.id = 1;
  ann.userId = 11;
  ann.firstName = u"Ann"_s;
  Contact bo = ann;
  bo.id = 2;
  bo.userId = 12;
  bo.firstName = u"Bo"_s;
  book.add({ann, bo});
  foundation::testing::settleUi();
  EXPECT_EQ(picker->rowKeys(), QStringList{u"participant-row-11"_s});
  picker->tapRow(u"participant-row-11"_s);
  EXPECT_EQ(toggled, QList<qint64>{11});
  handle.setSelectedUserIds({11});
  EXPECT_EQ(picker->view().selected.size(), 1);
  handle.setExcludeUserIds({});
  EXPECT_EQ(picker->rowKeys(), (QStringList{u"participant-row-11"_s, u"participant-row-12"_s}));

  delete handle.widget;
  handle.setSelectedUserIds({});  // a handle outliving its picker changes nothing
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
