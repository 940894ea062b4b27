#include "item.h"
#include "print_line.h"

int main() {
  const LuxuryItem special{{"Синий", 3.0, 5}, 207.0};

  // A failed write changes nothing that follows, so both results are dropped.
  (void)PrintLine(special.id, special.price, special.quantity, special.markup);
  (void)PrintLine(Cost(special));
}
