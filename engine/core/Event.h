#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A multicast event. Subscribers run in subscription order; subscribing twice runs twice;
// removing a handler removes its last subscription. A raise works on a copy of the list,
// so handlers may subscribe or unsubscribe (themselves included) while it runs. A handler
// bound to an owner that has been destroyed is skipped.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Function = std::function<void(Args...)>;

    // A free handler; remove it with the returned token.
    Token Subscribe(Function function) { return Add(std::move(function), Key{}, {}); }

    // A handler that lives as long as its owner; remove it with the token.
    Token Subscribe(const Object* owner, Function function)
    {
        return Add(std::move(function), Key{}, Ref<const Object>(owner));
    }

    // A member function of an owner; remove it with the same owner and member.
    template <class Owner>
    void Subscribe(Owner* owner, void (Owner::*method)(Args...))
    {
        Add([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); },
            MakeKey(owner, method), OwnerRef(owner));
    }

    void Unsubscribe(Token token)
    {
        RemoveLast([token](const Entry& e) { return e.token == token; });
    }

    template <class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Args...))
    {
        const Key key = MakeKey(owner, method);
        RemoveLast([&key](const Entry& e) { return e.key == key; });
    }

    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) const
    {
        if (entries_.empty()) {
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->owner.IsSet() && !entry->owner.IsAlive()) {
                continue;
            }
            entry->function(args...);
        }
    }

private:
    // Identifies an (owner, member function) pair; empty for token subscriptions.
    struct Key {
        const void* owner = nullptr;
        const std::type_info* ownerType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key& other) const
        {
            return owner == other.owner && ownerType == other.ownerType && method == other.method &&
                   owner != nullptr;
        }
    };

    struct Entry {
        Function function;
        Key key;
        Ref<const Object> owner;
        Token token;
    };

    template <class Owner>
    static Key MakeKey(Owner* owner, void (Owner::*method)(Args...))
    {
        static_assert(sizeof(method) <= sizeof(Key::method), "member pointer too large to compare");
        Key key;
        key.owner = owner;
        key.ownerType = &typeid(Owner);
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }

    template <class Owner>
    static Ref<const Object> OwnerRef(Owner* owner)
    {
        if constexpr (std::is_base_of_v<Object, Owner>) {
            return Ref<const Object>(owner);
        } else {
            return {};
        }
    }

    Token Add(Function function, Key key, Ref<const Object> owner)
    {
        const Token token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(function), key, std::move(owner), token}));
        return token;
    }

    template <class Predicate>
    void RemoveLast(Predicate matches)
    {
        const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                        [&matches](const std::shared_ptr<Entry>& e) { return matches(*e); });
        if (found != entries_.rend()) {
            entries_.erase(std::next(found).base());
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

} // namespace engine
