/*
 * Numbers handler tokens from 1, since id 0 means none.
 */
#include "engine/Core/Event.h"

namespace Engine::detail
{
std::uint64_t NextHandlerTokenId()
{
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace Engine::detail
