/*
 * Stores items in submission order and sorts pointers to them on demand, leaving the items in
 * place.
 */
#include "engine/Render/DrawList.h"

#include <algorithm>

namespace Engine
{

DrawItem& DrawList::Add(DrawItem item)
{
    item.sequence = next_++;
    items_.push_back(std::move(item));
    // Growing the vector can move the items, which invalidates the sorted pointers as well as
    // references returned by earlier Add calls.
    sortedValid_ = false;
    return items_.back();
}

void DrawList::Clear()
{
    items_.clear();
    sorted_.clear();
    sortedValid_ = false;
    next_ = 0;
}

const std::vector<const DrawItem*>& DrawList::Sorted() const
{
    if (sortedValid_)
        return sorted_;
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (const DrawItem& d : items_)
        sorted_.push_back(&d);
    std::sort(sorted_.begin(), sorted_.end(), [](const DrawItem* x, const DrawItem* y) {
        if (x->space != y->space)
            return x->space < y->space;
        if (x->layer != y->layer)
            return x->layer < y->layer;
        if (x->order != y->order)
            return x->order < y->order;
        // Sequences differ within a frame, so ties are settled and the order is repeatable
        // although std::sort is not stable.
        return x->sequence < y->sequence;
    });
    sortedValid_ = true;
    return sorted_;
}

} // namespace Engine
