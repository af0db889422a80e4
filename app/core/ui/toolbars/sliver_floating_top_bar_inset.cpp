#include "app/core/ui/toolbars/sliver_floating_top_bar_inset.h"

namespace halvoren {

namespace {
constexpr int kBarRow = 54;
}

int floatingTopBarInsetHeight(int topInset) { return topInset + kBarRow; }

SliverFloatingTopBarInset::SliverFloatingTopBarInset(int topInset, QWidget* parent)
    : QWidget(parent), topInset_(topInset) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedHeight(floatingTopBarInsetHeight(topInset));
}

}  // namespace halvoren
