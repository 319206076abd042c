#pragma once
// Multicast event. Handlers run in subscription order over a snapshot taken when the raise starts:
// a handler removed during a raise still runs in that raise if it had not yet, a handler added
// during a raise does not. Duplicates are allowed; Remove takes out one matching handler (the last
// added); removing an absent handler does nothing. A handler has an identity so it can be removed:
// an (object, member function) pair, or a token returned by Add for a callable. A bare lambda added
// without keeping its token cannot be removed, by design.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

struct HandlerToken
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const HandlerToken&) const = default;
};

namespace detail
{
std::uint64_t NextHandlerTokenId();
struct HandlerIdentity
{
    const void* owner = nullptr;
    unsigned char member[16] = {};
    std::uint64_t token = 0;
    bool operator==(const HandlerIdentity& o) const
    {
        return owner == o.owner && token == o.token && std::memcmp(member, o.member, sizeof member) == 0;
    }
};
} // namespace detail

template <class... Args> class Event
{
public:
    using Fn = std::function<void(Args...)>;

    template <class T> void Add(T* object, void (T::*member)(Args...))
    {
        Push(Identity(object, member), [object, member](Args... a) { (object->*member)(a...); });
    }
    template <class T> void Remove(T* object, void (T::*member)(Args...)) { Erase(Identity(object, member)); }
    // Whether that (object, member function) pair is subscribed.
    template <class T> bool Contains(T* object, void (T::*member)(Args...)) const
    {
        const detail::HandlerIdentity id = Identity(object, member);
        if (list_)
            for (const auto& h : *list_)
                if (h.id == id)
                    return true;
        return false;
    }

    HandlerToken Add(Fn fn)
    {
        HandlerToken t{detail::NextHandlerTokenId()};
        detail::HandlerIdentity id;
        id.token = t.id;
        Push(id, std::move(fn));
        return t;
    }
    // Adds under an existing token (so one token can stand for one subscriber across events).
    void Add(HandlerToken token, Fn fn)
    {
        detail::HandlerIdentity id;
        id.token = token.id;
        Push(id, std::move(fn));
    }
    void Remove(HandlerToken token)
    {
        detail::HandlerIdentity id;
        id.token = token.id;
        Erase(id);
    }

    void Raise(Args... args) const
    {
        // Holding the list keeps it alive while handlers edit the event (copy on write).
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot)
            return;
        for (const auto& h : *snapshot)
            h.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { list_.reset(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Handler
    {
        detail::HandlerIdentity id;
        Fn fn;
    };
    using List = std::vector<Handler>;

    template <class T, class M> static detail::HandlerIdentity Identity(T* object, M member)
    {
        static_assert(sizeof(M) <= sizeof(detail::HandlerIdentity::member));
        detail::HandlerIdentity id;
        id.owner = object;
        std::memcpy(id.member, &member, sizeof(M));
        return id;
    }
    void Push(const detail::HandlerIdentity& id, Fn fn)
    {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(Handler{id, std::move(fn)});
        list_ = std::move(next);
    }
    void Erase(const detail::HandlerIdentity& id)
    {
        if (!list_)
            return;
        for (std::size_t i = list_->size(); i-- > 0;)
        {
            if ((*list_)[i].id == id)
            {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};

} // namespace Engine
