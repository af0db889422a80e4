#include "app/features/home/presentation/home_module_visuals.h"

#include "app/l10n/home_strings.h"

namespace halvoren {

QString moduleLabel(ModuleId id, const HomeStrings& l10n) {
  switch (id) {
    case ModuleId::settings:
      return l10n.homeModuleSettings();
    case ModuleId::membership:
      return l10n.homeModuleMembership();
    case ModuleId::smallGroups:
      return l10n.homeModuleSmallGroups();
    case ModuleId::calendar:
      return l10n.homeModuleCalendar();
    case ModuleId::events:
      return l10n.homeModuleEvents();
    case ModuleId::announcements:
      return l10n.homeModuleAnnouncements();
    case ModuleId::giving:
      return l10n.homeModuleGiving();
    case ModuleId::prayers:
      return l10n.homeModulePrayers();
    case ModuleId::bible:
      return l10n.homeModuleBible();
    case ModuleId::worship:
      return l10n.homeModuleSongs();
    case ModuleId::tasks:
      return l10n.homeModuleTasks();
    case ModuleId::sermons:
      return l10n.homeModuleSermons();
    case ModuleId::analytics:
      return l10n.homeModuleAnalytics();
    case ModuleId::ministries:
      return l10n.homeModuleMinistries();
    case ModuleId::idea:
      return l10n.homeModuleIdea();
    case ModuleId::forms:
      return l10n.homeModuleForms();
  }
  return {};
}

char32_t moduleGlyph(ModuleId id) {
  switch (id) {
    case ModuleId::settings:
      return 0xE270;  // gear
    case ModuleId::membership:
      return 0xE2C8;  // identification-card
    case ModuleId::smallGroups:
      return 0xE68E;  // users-three
    case ModuleId::calendar:
      return 0xE10A;  // calendar-blank
    case ModuleId::events:
      return 0xE8B2;  // calendar-star
    case ModuleId::announcements:
      return 0xE324;  // megaphone
    case ModuleId::giving:
      return 0xEA8C;  // hand-coins
    case ModuleId::prayers:
      return 0xECC8;  // hands-praying
    case ModuleId::bible:
      return 0xE8F2;  // book-open-text
    case ModuleId::worship:
      return 0xE340;  // music-notes
    case ModuleId::tasks:
      return 0xE186;  // check-square
    case ModuleId::sermons:
      return 0xE75C;  // microphone-stage
    case ModuleId::analytics:
      return 0xE150;  // chart-bar
    case ModuleId::ministries:
      return 0xE810;  // hand-heart
    case ModuleId::idea:
      return 0xE2DC;  // lightbulb
    case ModuleId::forms:
      return 0xE198;  // clipboard-text
  }
  return HomeGlyphs::more;
}

}  // namespace halvoren
