#pragma once
// The frame's list of draw items. Add() stamps the submission order; Sorted() answers the items in
// drawing order: space (world first), layer, order, then submission (sorting again only after a
// change). Clear() keeps capacity so a steady frame does not allocate the list again.

#include <cstdint>
#include <vector>

#include "engine/Render/DrawItem.h"

namespace Engine
{

class DrawList
{
public:
    DrawItem& Add(DrawItem item);
    void Clear();

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // In submission order.
    const std::vector<DrawItem>& Items() const { return items_; }
    // In drawing order; valid until the next Add or Clear.
    const std::vector<const DrawItem*>& Sorted() const;

private:
    std::vector<DrawItem> items_;
    mutable std::vector<const DrawItem*> sorted_;
    mutable bool sortedValid_ = false;
    std::uint64_t next_ = 0;
};

} // namespace Engine
