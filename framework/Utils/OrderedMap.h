#pragma once
// A string-keyed map that iterates in insertion order and keeps the address of every value stable
// until that key is erased (values live in list nodes). Saved records that are maps come out in the
// order their keys were first added, and callers may hold a reference to a stored value while other
// keys are added.

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Corvant
{

template <class V> class OrderedMap
{
  public:
    using value_type = std::pair<const std::string, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : items_(other.items_) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& other)
    {
        if (this != &other)
        {
            OrderedMap copy(other); // list nodes hold const keys, so rebuild rather than assign
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    V* Find(std::string_view key)
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(std::string_view key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // Appends key with value; an existing key keeps its value. Answers the stored value and whether
    // it was added.
    std::pair<V*, bool> Emplace(std::string key, V value)
    {
        if (V* existing = Find(key))
            return {existing, false};
        items_.emplace_back(std::move(key), std::move(value));
        auto last = std::prev(items_.end());
        index_.emplace(last->first, last);
        return {&last->second, true};
    }
    // Removes key; false when it was not there.
    bool Erase(std::string_view key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        auto node = it->second;
        index_.erase(it);
        items_.erase(node);
        return true;
    }
    void Clear()
    {
        index_.clear();
        items_.clear();
    }

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

  private:
    void Reindex()
    {
        index_.clear();
        for (auto it = items_.begin(); it != items_.end(); ++it)
            index_.emplace(it->first, it);
    }

    std::list<value_type> items_;
    std::map<std::string, iterator, std::less<>> index_;
};

} // namespace Corvant
