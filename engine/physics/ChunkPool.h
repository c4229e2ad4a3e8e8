#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Storage for one world's objects of one type (its bodies and colliders and their Bullet
// objects), in chunks, so objects made one after another lie together in memory rather than
// among everything else made with them: each step walks them all. Freed places are reused
// last first. The pool must outlive its objects.
template <class T>
class ChunkPool {
public:
    struct Release {
        ChunkPool* pool = nullptr;
        void operator()(T* object) const { pool->Free(object); }
    };
    using Ptr = std::unique_ptr<T, Release>;

    ChunkPool() = default;
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    template <class... Args>
    Ptr Make(Args&&... args)
    {
        void* place = Take();
        return Ptr(::new (place) T(std::forward<Args>(args)...), Release{this});
    }

private:
    static constexpr std::size_t kPerChunk = 128;

    struct alignas(T) Place {
        std::byte bytes[sizeof(T)];
    };

    void* Take()
    {
        if (!free_.empty()) {
            void* place = free_.back();
            free_.pop_back();
            return place;
        }
        if (chunks_.empty() || used_ == kPerChunk) {
            chunks_.push_back(std::make_unique<Place[]>(kPerChunk));
            used_ = 0;
        }
        return &chunks_.back()[used_++];
    }

    void Free(T* object)
    {
        object->~T();
        free_.push_back(object);
    }

    std::vector<std::unique_ptr<Place[]>> chunks_;
    std::size_t used_ = 0;
    std::vector<void*> free_;
};

} // namespace engine
