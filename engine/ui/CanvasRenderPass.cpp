/*
 * Draws canvas command lists with OpenGL ES into the bound target. Both entry points build a
 * CanvasDrawList and pass Draw a view projection and a viewport. Draw updates all geometry, clears
 * the stencil if there are masks, then sets scissor, colour mask and stencil for each command
 * before drawing its mesh. The stencil value of a pixel counts the masks covering it, so commands
 * must run in list order, with each push undone by its pop.
 */
#include "engine/ui/CanvasRenderPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderPropertySet.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Borrowed for one draw: the graphic keeps the picture alive meanwhile.
template <class T>
std::shared_ptr<T> Borrowed(const T* picture)
{
    // The aliasing constructor with an empty owner makes a pointer that counts and deletes
    // nothing, so it must not outlive the picture.
    return std::shared_ptr<T>(std::shared_ptr<T>(), const_cast<T*>(picture));
}

// Screen pixels to clip space, with every point on the near plane so the scene's depth
// never hides an overlay.
Matrix4x4 OverlayProjection(PixelSize screen)
{
    Matrix4x4 projection = Matrix4x4::identity;
    // Maps 0 to -1 and the full width to 1: on a screen 1080 pixels wide, x = 540 lands at 0.
    projection(0, 0) = 2.0f / static_cast<float>(screen.width);
    projection(0, 3) = -1.0f;
    projection(1, 1) = 2.0f / static_cast<float>(screen.height);
    projection(1, 3) = -1.0f;
    projection(2, 2) = 0.0f;
    projection(2, 3) = -1.0f;
    return projection;
}

Rect Intersection(const Rect& a, const Rect& b)
{
    const Vector2 min = Vector2::Max(a.Min(), b.Min());
    const Vector2 max = Vector2::Min(a.Max(), b.Max());
    // Boxes that do not meet get a size of zero, not a negative one: 0 to 10 with 20 to 30 gives
    // 20 to 20, which SetScissor then rejects.
    return Rect::MinMaxRect(min.x, min.y, std::max(min.x, max.x), std::max(min.y, max.y));
}

// The box on the screen around a rectangle; the whole viewport when part of it is behind the eye.
Rect ScreenBox(const RectTransform& rect, const Matrix4x4& viewProjection, const Rect& viewport)
{
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector4 clip = viewProjection * Vector4(corner.x, corner.y, corner.z, 1.0f);
        // Dividing by a w of zero or less would mirror the corner or send it to infinity, so no
        // usable box would come out.
        if (clip.w <= 0.0f) {
            return viewport;
        }
        // Clip space runs from -1 to 1 across the viewport: with x = 100 and a width of 800, a
        // corner at 0 lands on pixel 500.
        const Vector2 pixel{viewport.x + (clip.x / clip.w + 1.0f) * 0.5f * viewport.width,
                            viewport.y + (clip.y / clip.w + 1.0f) * 0.5f * viewport.height};
        min = Vector2::Min(min, pixel);
        max = Vector2::Max(max, pixel);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Pixels whose centres lie inside; false when none do.
bool SetScissor(const Rect& box)
{
    const int left = static_cast<int>(std::lround(box.x));
    const int bottom = static_cast<int>(std::lround(box.y));
    // The far edge is rounded, not the width, so boxes that touch share an edge without gap or
    // overlap. From 10.4 with a width of 5.2 the edges are 10 and 16, so the width is 6.
    const int width = static_cast<int>(std::lround(box.x + box.width)) - left;
    const int height = static_cast<int>(std::lround(box.y + box.height)) - bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    glScissor(left, bottom, width, height);
    return true;
}

Rect ClipBox(const CanvasDrawList& list, int clip, const Matrix4x4& viewProjection, const Rect& viewport)
{
    Rect box = viewport;
    // Goes from the innermost clip outwards, narrowing the box each time; a clip of -1 leaves the
    // whole viewport.
    for (int each = clip; each >= 0; each = list.Clips()[static_cast<std::size_t>(each)].parent) {
        box =
            Intersection(box, ScreenBox(*list.Clips()[static_cast<std::size_t>(each)].rect, viewProjection, viewport));
    }
    return box;
}

void SetStencil(const CanvasDrawList::Command& command)
{
    using Step = CanvasDrawList::Step;
    // A hidden mask and each pop change only the stencil and leave the picture untouched.
    const bool seen = command.step == Step::Draw || (command.step == Step::PushMask && command.showMaskGraphic);
    glColorMask(seen, seen, seen, seen);
    // Outside all masks no test is needed, and the stencil may not have been cleared when the list
    // has no masks.
    if (command.step == Step::Draw && command.maskDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    switch (command.step) {
    case Step::Draw:
        // Passes only where every mask around the graphic has been counted; the stencil itself
        // stays as it is.
        glStencilFunc(GL_EQUAL, command.maskDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case Step::PushMask:
        // Counts up only inside the outer masks and only where the depth test passes. A mask at
        // depth 1 turns 1 into 2, so pixels outside its parent stay at 0.
        glStencilFunc(GL_EQUAL, command.maskDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case Step::PopMask:
        // Matches the value its push left and takes it back, for example from 2 to 1 for a mask at
        // depth 1.
        glStencilFunc(GL_EQUAL, command.maskDepth + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
}

void DrawGraphic(Graphic& graphic, const Matrix4x4& viewProjection, GraphicsDevice& device)
{
    const Mesh& mesh = graphic.UpdateGeometry();
    const std::shared_ptr<Material> material = graphic.GetMaterial();
    if (mesh.SubMeshCount() == 0 || material == nullptr || material->shader == nullptr) {
        return;
    }
    ShaderPropertySet overrides;
    // A texture wins over a render texture; with neither, no override is set.
    if (const Texture* texture = graphic.MainTexture()) {
        overrides.SetTexture("_MainTex", Borrowed(texture));
    } else if (const RenderTexture* renderTexture = graphic.MainRenderTexture()) {
        overrides.SetTexture("_MainTex", Borrowed(renderTexture));
    }
    device.DrawMesh({&mesh, 0, material.get(), graphic.GetTransform()->LocalToWorldMatrix(), &overrides},
                    viewProjection);
}

void Draw(const CanvasDrawList& list, const Matrix4x4& viewProjection, const Rect& viewport, GraphicsDevice& device)
{
    if (list.Commands().empty()) {
        return;
    }
    // Every text asks for its glyphs first, so none is drawn with an atlas that grows after it.
    for (const CanvasDrawList::Command& command : list.Commands()) {
        command.graphic->UpdateGeometry();
    }
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the stencil mask as well, so all bits are opened before it.
    glStencilMask(0xFF);
    // The scissor also limits the clear, so stencil values outside this viewport are kept.
    if (list.HasMasks() && SetScissor(viewport)) {
        glClearStencil(0);
        if (FrameCapture::Recording()) {
            FrameCapture::OnClear(GL_STENCIL_BUFFER_BIT);
        }
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    for (const CanvasDrawList::Command& command : list.Commands()) {
        // A push and its pop share one clip, and what lies between has the same clip or a narrower
        // one. An empty box therefore skips all of them together and the stencil count stays
        // balanced.
        if (SetScissor(ClipBox(list, command.clip, viewProjection, viewport))) {
            SetStencil(command);
            DrawGraphic(*command.graphic, viewProjection, device);
        }
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Undoes the last command's clip; the scissor test stays on for the caller.
    SetScissor(viewport);
}

} // namespace

void CanvasRenderPass::DrawCameraCanvases(const Camera& camera, const CameraView& view, GraphicsDevice& device)
{
    CanvasDrawList list;
    list.Build(&camera);
    Draw(list, view.ProjectionMatrix() * view.WorldToCameraMatrix(), view.pixelRect, device);
}

void CanvasRenderPass::DrawOverlayCanvases(PixelSize screen, GraphicsDevice& device)
{
    // OverlayProjection divides by both sides, so an empty screen must stop here.
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    CanvasDrawList list;
    list.Build(nullptr);
    Draw(list, OverlayProjection(screen),
         {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)}, device);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
