#pragma once

namespace engine {

// A behaviour that also derives from this hears, while active and enabled, when the camera on
// its object has finished rendering (its target holds the picture; blits and clears may follow).
class PostRenderListener {
public:
    virtual void OnPostRender() = 0;

protected:
    PostRenderListener() = default;
    PostRenderListener(const PostRenderListener&) = default;
    PostRenderListener& operator=(const PostRenderListener&) = default;
    ~PostRenderListener() = default;
};

} // namespace engine
