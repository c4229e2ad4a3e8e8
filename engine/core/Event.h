#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A multicast event. Subscribers run in subscription order; subscribing twice runs twice;
// removing a handler removes its last subscription. A raise runs the subscriptions there
// were when it began, so handlers may subscribe or unsubscribe (themselves and others
// included) while it runs: one added meanwhile runs from the next raise, one removed
// meanwhile still runs in this one. A handler bound to an owner that has been destroyed is
// skipped. Raising allocates nothing: removals during a raise are only marked, and the list
// is compacted when the outermost raise ends. The event may be destroyed by one of its own
// handlers; the raise then stops after that handler.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        for (RaiseFrame* frame = raising_; frame != nullptr; frame = frame->outer) {
            frame->eventGone = true;
        }
    }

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

    void Clear()
    {
        if (raising_ == nullptr) {
            entries_.clear();
        } else {
            for (const auto& entry : entries_) {
                MarkRemoved(*entry);
            }
        }
        liveCount_ = 0;
    }
    bool Empty() const { return liveCount_ == 0; }
    std::size_t Count() const { return liveCount_; }

    void Raise(Args... args) const
    {
        if (entries_.empty()) {
            return;
        }
        RaiseFrame frame(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && !frame.eventGone; ++i) {
            // Held while it runs: the handler may destroy this event, and its function with it.
            const std::shared_ptr<Entry> entry = entries_[i];
            if (entry->removedAt <= frame.removalsAtStart || (entry->owner.IsSet() && !entry->owner.IsAlive())) {
                continue;
            }
            entry->function(args...);
        }
    }

private:
    static constexpr std::uint64_t kNotRemoved = std::numeric_limits<std::uint64_t>::max();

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
        // The removal count when it was removed during a raise; raises begun before still run it.
        std::uint64_t removedAt = kNotRemoved;
    };

    // One raise under way, innermost first; the event's destructor tells each that it is gone.
    struct RaiseFrame {
        explicit RaiseFrame(const Event& event)
            : event(event), outer(event.raising_), removalsAtStart(event.removals_)
        {
            event.raising_ = this;
        }
        ~RaiseFrame()
        {
            if (eventGone) {
                return;
            }
            event.raising_ = outer;
            if (outer == nullptr) {
                event.Compact();
            }
        }
        RaiseFrame(const RaiseFrame&) = delete;
        RaiseFrame& operator=(const RaiseFrame&) = delete;

        const Event& event;
        RaiseFrame* outer;
        std::uint64_t removalsAtStart;
        bool eventGone = false;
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
        ++liveCount_;
        return token;
    }

    template <class Predicate>
    void RemoveLast(Predicate matches)
    {
        const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&matches](const auto& e) {
            return e->removedAt == kNotRemoved && matches(*e);
        });
        if (found == entries_.rend()) {
            return;
        }
        --liveCount_;
        if (raising_ == nullptr) {
            entries_.erase(std::next(found).base());
        } else {
            MarkRemoved(**found);
        }
    }

    void MarkRemoved(Entry& entry)
    {
        if (entry.removedAt == kNotRemoved) {
            entry.removedAt = ++removals_;
        }
    }

    void Compact() const
    {
        std::erase_if(entries_, [](const auto& e) { return e->removedAt != kNotRemoved; });
    }

    // Mutable for the bookkeeping of raises, which leaves the subscriptions as they were.
    mutable std::vector<std::shared_ptr<Entry>> entries_;
    mutable RaiseFrame* raising_ = nullptr;
    std::uint64_t removals_ = 0;
    std::size_t liveCount_ = 0;
    Token lastToken_ = 0;
};

} // namespace engine
