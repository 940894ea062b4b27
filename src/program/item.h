#pragma once

#include <cstdint>
#include <string>

// An item for sale: what it is, what one unit costs, how many units.
struct Item {
  std::string id;          // UTF-8 text, held with its length in bytes
  double price;            // price of one unit, a bare number
  std::intptr_t quantity;  // machine-word count: 32 bits in a 32-bit build
};

// A marked-up item. The Item is a plain, non-virtual base, so its fields
// read directly on the luxury item and the record stays an aggregate.
struct LuxuryItem : Item {
  double markup;  // a plain factor: 207 means 207 times the item's cost
};

// price times quantity, in 64-bit floats.
inline double Cost(const Item& item) {
  return item.price * static_cast<double>(item.quantity);
}

// The item's cost first, then times markup: each product rounds to a double
// on its own, so 0.1 x 3 x 10 gives the double above 3, not 3. Overload
// resolution picks this one for a LuxuryItem; the Item's stays reachable
// through the base.
inline double Cost(const LuxuryItem& item) {
  return Cost(static_cast<const Item&>(item)) * item.markup;
}
