// Leaving a screen that fills a form while it holds typed answers: the member's form on its own page and the
// member's part of a public form, each left by every way there is — the top bar's back, Escape in a field,
// the mouse's back button over a field, and the router popping the page (the shell's back). Each asks first:
// keeping the answers leaves the screen as it was, discarding them leaves; with nothing typed it leaves at
// once. (The two-pane forms module asks through the same screen; its gestures are in its own test.)

#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_fill_screen.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"
#include "app/features/forms/presentation/public_fill/public_form_fill_screen.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/spawn.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::fillJson;
using testing::formField;

class FormScreensLeavingTest : public testing::FormsScreenFixture {
 protected:
  // The screen `build` makes, on a page pushed over "/home" whose pop asks the screen's veto.
  void openPage(const QString& location, const std::function<QWidget*(std::function<bool()>&)>& build,
                std::vector<foundation::Override> extra) {
    serveFill(22, fillJson(22, {.title = "Winter retreat", .fields = {formField("name", "text")}}));
    answer(u"GET /api/v1/public/workspaces/grace/forms/22"_s, ok({{"id", 22},
                                                                  {"publicKey", "retreat"},
                                                                  {"title", "Winter retreat"},
                                                                  {"isSensitive", false},
                                                                  {"fields", foundation::Json::array()}}));
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId", "/c/:slug", "/c/:slug/forms/:formId"}));
    startForms(QSize(420, 900), std::move(extra));
    foundation::spawn(router_->push(location), u"[Test]"_s);
    settle();
    std::function<bool()> veto;
    place(build(veto));
    router_->setPopVeto(router_->pages().last().key, veto);
    settle();
  }
  QWidget* nameInput() { return fieldInput(u"name"_s); }
  QString typedName() {
    auto* body = find<FormFillBody>(u"form-fill-body"_s);
    if (!body) body = window_->findChild<FormFillBody*>();
    return body ? body->editor()->controllerFor(u"name"_s).text() : u"<no form>"_s;
  }
};

TEST_F(FormScreensLeavingTest, EveryWayOfLeavingWithTypedAnswersAsksFirst) {
  struct Screen {
    const char* what;
    QString location;
    std::function<QWidget*(foundation::ProviderContainer&, std::function<bool()>&)> build;
    std::function<std::vector<foundation::Override>()> overrides;
  };
  const Screen screens[] = {
      {"the member's form", u"/forms/fill/22"_s,
       [](foundation::ProviderContainer& c, std::function<bool()>& veto) -> QWidget* {
         auto* screen = new FormFillScreen(c, {.formId = 22});
         veto = screen->popVeto();
         return screen;
       },
       [] { return std::vector<foundation::Override>(); }},
      {"a public form's member flow", u"/c/grace/forms/22"_s,
       [](foundation::ProviderContainer& c, std::function<bool()>& veto) -> QWidget* {
         auto* screen = new PublicFormFillScreen(c, u"grace"_s, 22);
         veto = screen->popVeto();
         return screen;
       },
       [] {
         std::vector<foundation::Override> o;
         o.push_back(
             myWorkspaceMembershipIdForSlugProvider(u"grace"_s).overrideWithValue(std::optional<qint64>(12)));
         return o;
       }},
  };
  struct Way {
    const char* what;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"the top bar's back", [this] { click(u"top-bar-back"_s); }},
      {"Escape in a field", [this] { QTest::keyClick(nameInput(), Qt::Key_Escape); }},
      {"the mouse's back button",
       [this] {
         QWidget* input = nameInput();
         QTest::mouseClick(input, Qt::BackButton, {}, input->rect().center());
       }},
      {"the router's back", [this] { router_->maybePop(); }},
  };
  for (const Screen& screen : screens) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(screen.what) + ", " + way.what);
      const auto open = [&] {
        openPage(
            screen.location, [&](std::function<bool()>& veto) { return screen.build(*container_, veto); },
            screen.overrides());
      };
      open();
      type(u"name"_s, u"Anna"_s);
      way.leave();
      settle();
      ASSERT_TRUE(shown(u"form-fill-discard"_s)) << "asked first";
      click(u"halvoren-dialog-secondary"_s);
      settle();
      EXPECT_EQ(topLocation(), screen.location) << "kept";
      EXPECT_EQ(typedName(), u"Anna"_s);
      way.leave();
      settle();
      click(u"form-fill-discard"_s);
      settle();
      EXPECT_EQ(topLocation(), u"/home"_s) << "discarded and left";
      stop();

      open();
      ASSERT_TRUE(nameInput());
      nameInput()->setFocus();
      way.leave();
      settle();
      EXPECT_FALSE(shown(u"form-fill-discard"_s)) << "nothing typed: nothing to ask";
      EXPECT_EQ(topLocation(), u"/home"_s);
      stop();
    }
  }
}

}  // namespace
}  // namespace halvoren
