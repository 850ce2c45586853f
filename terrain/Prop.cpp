// The decorative sprites of a level.
#include "terrain/Prop.h"

#include <utility>

void CPropList::Sort() {
    // A bubble sort that swaps only on a strictly greater depth keeps equal
    // depths in file order, so a level maker controls their stacking.
    for (int pass = 0; pass < count; ++pass)
        for (int i = 0; i + 1 < count - pass; ++i)
            if (sorted[i]->depth > sorted[i + 1]->depth) std::swap(sorted[i], sorted[i + 1]);
    frontIndex = count;
    for (int i = 0; i < count; ++i)
        if (sorted[i]->depth >= 0) {
            frontIndex = i;
            break;
        }
}
