#pragma once
// Which tween records animate a given target: a flat open-addressing map from the target to the
// first record of that target's chain (the records link to each other). Killing by target, which
// the world does for every object and component it destroys, is then one probe for a target
// without tweens. The table only grows, so once warm it never allocates.

#include <cstdint>
#include <vector>

namespace Engine
{

class Object;

class TweenTargetIndex
{
  public:
    static constexpr std::uint32_t None = 0xffffffffu;

    // First record of the target's chain, or None.
    std::uint32_t Head(const Object* target) const;
    // Sets the first record; None forgets the target.
    void SetHead(const Object* target, std::uint32_t head);
    std::size_t Size() const { return count_; }

  private:
    struct Slot
    {
        const Object* key = nullptr;
        std::uint32_t head = None;
    };
    std::size_t Home(const Object* key) const;
    std::size_t Find(const Object* key) const; // slot holding key, or slots_.size()
    void Grow();
    void EraseAt(std::size_t pos);

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace Engine
