#include "app/core/ui/common/banner_clearance.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {
constexpr char kKeptUncovered[] = "halvorenKeptUncoveredByBanners";
}

void keepUncoveredByBanners(QWidget* control) { control->setProperty(kKeptUncovered, true); }

bool isKeptUncoveredByBanners(const QWidget* control) { return control->property(kKeptUncovered).toBool(); }

}  // namespace halvoren
