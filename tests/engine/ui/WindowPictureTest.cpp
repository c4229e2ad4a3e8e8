/*
 * Builds a whole window over a small 3D scene, presses its button and compares the rendered frame
 * with a stored picture. Textures are computed in code, so the test needs no image files for its
 * parts. The scene holds two cameras: one fills the screen behind the window, the other draws a
 * cube into a render texture that the window shows. Screen and canvas have the same size, so a
 * canvas unit is a pixel and positions in the code can be found in the picture directly. The frame
 * has to run before the rendering, since it handles the press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "UiTest.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

using ui::Image;

// The canvas takes the same numbers as its reference resolution, which makes its scale 1.
constexpr PixelSize kScreen{320, 400};
// Holds the cube alone: one camera leaves this layer out and the other draws nothing else.
constexpr int kHiddenLayer = 8;
// One for each item of the scroll view, which indexes this array; more items need more colours.
constexpr Color kItemColors[] = {
    {0.9f, 0.5f, 0.5f}, {0.9f, 0.8f, 0.4f}, {0.5f, 0.9f, 0.5f}, {0.5f, 0.7f, 0.95f}, {0.8f, 0.5f, 0.9f}};

std::shared_ptr<Texture> FramedPanelTexture()
{
    auto texture = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The frame is five pixels wide on each side and leaves a middle of 6 x 6, from 5 to
            // 10. The sprite's border of 5 has to match, or slicing would stretch part of the
            // frame.
            const bool frame = x < 5 || y < 5 || x > 10 || y > 10;
            // Only the outermost pixel of each corner is clear. In a sliced panel the corners
            // aren't stretched, so the notches must stay small.
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            texture->SetPixel(x, y,
                              corner  ? Color::clear
                              : frame ? Color(0.85f, 0.85f, 0.9f)
                                      : Color(0.2f, 0.25f, 0.35f));
        }
    }
    // Point-sampled, so the stretched middle keeps its edge sharp.
    texture->filterMode = TextureFilter::Point;
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> DiscTexture()
{
    auto texture = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Measured from 15.5, the middle of pixels 0 to 31. Pixel (0, 15) is about 15.51 away
            // and clear, (1, 15) about 14.51 and white, so the disc doesn't touch the texture's
            // edge.
            const float distance = std::hypot(x - 15.5f, y - 15.5f);
            texture->SetPixel(x, y, distance < 15.0f ? Color::white : Color::clear);
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture> StripesTexture()
{
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Diagonal stripes two pixels wide. The pattern repeats every four pixels and the
            // texture is eight wide, so copies laid side by side join without a seam.
            texture->SetPixel(x, y, (x + y) % 4 < 2 ? Color(0.95f, 0.8f, 0.2f) : Color(0.7f, 0.2f, 0.3f));
        }
    }
    texture->filterMode = TextureFilter::Point;
    texture->Apply();
    return texture;
}

template <class T>
T* AddTo(RectTransform* rect)
{
    return rect->GetGameObject()->AddComponent<T>();
}

Text* AddText(const std::string& name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
              int fontSize, TextAnchor alignment, const Color& color)
{
    auto* label = AddTo<Text>(AddBox(name, parent, position, size));
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->color = color;
    return label;
}

// A window on an overlay canvas of 320 x 400 over a camera's background: a sliced panel, text
// in three sizes, filled images, a pressed button, a clipped scroll view, a stencil mask and a
// raw image showing what a second camera drew into a render texture.
class WindowPictureTest : public UiTest {
protected:
    // The base has already saved the old screen size, so TearDown still restores that and not this
    // one.
    void SetUp() override
    {
        UiTest::SetUp();
        DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
    }

    void BuildScene()
    {
        Camera* background = AddCameraAt("Background", {0, 0, -10});
        background->backgroundColor = Color(0.12f, 0.14f, 0.18f);
        // All layers but the cube's, or the cube would also show behind the window.
        background->cullingMask = ~(1 << kHiddenLayer);
        Camera* eye = AddCameraAt("Eye", {0, 0, -3});
        eye->backgroundColor = Color(0.3f, 0.35f, 0.45f);
        eye->cullingMask = 1 << kHiddenLayer;
        // With a target texture this camera draws there and not on the screen. It stands three
        // units in front of the cube at the origin.
        eye->targetTexture = eyeTexture_;
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        GameObject* cube = GameObject::Create("Cube");
        cube->SetLayer(kHiddenLayer);
        cube->GetTransform()->SetRotation(Quaternion::Euler(30, 40, 0));
        cube->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Cube());
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Voxel/Lit"));
    }

    void BuildWindow()
    {
        Canvas* canvas = AddRaycastCanvas("Canvas");
        // Replaces the scaler's default reference, which would shrink the window on so small a
        // screen.
        canvas->GetComponent<CanvasScaler>()->referenceResolution = {320, 400};
        Transform* root = canvas->GetTransform();
        Image* panel = AddTo<Image>(AddBox("Panel", root, Vector2::zero, {300, 380}));
        panel->SetSprite(panelSprite_);
        panel->SetType(Image::Type::Sliced);
        // The parts are children of the panel and drawn after it. Their positions count from its
        // centre, which is the screen's centre, (160, 200).
        Transform* window = panel->GetTransform();

        AddText("Title", window, {0, 160}, {280, 40}, "Don\u2019t Stop!", 28, TextAnchor::UpperCenter, Color::white);
        AddText("Offline", window, {0, 112}, {280, 50}, "データを読み込めません\n接続を確認してください", 16,
                TextAnchor::MiddleCenter, Color(1.0f, 0.95f, 0.7f));
        AddText("Note", window, {-65, 65}, {140, 40}, "Left aligned text wraps onto a second line", 12,
                TextAnchor::MiddleLeft, Color(0.8f, 0.9f, 1.0f));
        AddButton(window);
        AddFills(window);
        // As large as the render texture, so each of its pixels covers one pixel of the screen.
        auto* eyeView = AddTo<RawImage>(AddBox("Eye View", window, {50, 10}, {64, 64}));
        // Passed as a plain pointer; the fixture's member keeps the texture alive.
        eyeView->SetRenderTexture(eyeTexture_.get());
        AddScrollView(window);
        AddMaskedStripes(window);
    }

    // Its centre is at (160 + 85, 200 + 65) = (245, 265), where the test presses. If the button
    // moves, the touch has to move with it.
    Image* AddButton(Transform* window)
    {
        Image* image = AddTo<Image>(AddBox("Button", window, {85, 65}, {90, 40}));
        image->color = Color(0.3f, 0.6f, 1.0f);
        Button* button = image->GetGameObject()->AddComponent<Button>();
        button->SetTargetGraphic(image);
        // A copy: the change takes effect only once it is set back.
        ColorBlock colors = button->Colors();
        colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
        button->SetColors(colors);
        AddText("Label", image->GetTransform(), Vector2::zero, {90, 40}, "OK", 18, TextAnchor::MiddleCenter,
                Color(0.05f, 0.05f, 0.1f));
        return image;
    }

    // Neither image has a sprite, so the fill cuts plain colour. The first keeps the default fill
    // method; the second shows half its width, 35 of 70 units.
    void AddFills(Transform* window)
    {
        Image* radial = AddTo<Image>(AddBox("Radial", window, {-110, 10}, {50, 50}));
        radial->color = Color(1.0f, 0.55f, 0.1f);
        radial->SetType(Image::Type::Filled);
        radial->SetFillAmount(0.65f);
        Image* bar = AddTo<Image>(AddBox("Bar", window, {-35, 10}, {70, 24}));
        bar->color = Color(0.3f, 0.85f, 0.4f);
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
    }

    void AddScrollView(Transform* window)
    {
        RectTransform* view = AddBox("Scroll View", window, {-65, -105}, {140, 130});
        AddTo<Image>(view)->color = Color(0.08f, 0.1f, 0.14f);
        AddTo<RectMask2D>(view);
        // Hung from the view's top edge and as wide as the view, then moved up by 30 so that the
        // clip cuts through items. The view shows 130 of 220 units, which allows scrolling by up
        // to 90, so 30 is within range.
        RectTransform* content = AddRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 220});
        auto* column = AddTo<VerticalLayoutGroup>(content);
        column->spacing = 4;
        // Five items of 40 and four gaps of 4 make 216, four less than the content's height.
        // Without expansion the items keep their 40 units.
        column->childForceExpandHeight = false;
        for (int i = 0; i < 5; ++i) {
            RectTransform* item = AddBox("Item", content, Vector2::zero, {100, 40});
            AddTo<Image>(item)->color = kItemColors[i];
            // The column takes each item's height from here.
            AddTo<LayoutElement>(item)->SetPreferredHeight(40);
            AddText("Label", item, Vector2::zero, {120, 40}, "Item " + std::to_string(i + 1), 14,
                    TextAnchor::MiddleCenter, Color::black);
        }
        auto* scroll = AddTo<ScrollRect>(view);
        scroll->content = content;
        scroll->horizontal = false;
    }

    void AddMaskedStripes(Transform* window)
    {
        Image* disc = AddTo<Image>(AddBox("Disc", window, {80, -105}, {110, 110}));
        disc->SetSprite(discSprite_);
        // The disc itself isn't drawn but still shapes the mask.
        disc->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
        // A child of the disc, as the mask applies to what lies below it. The stripes reach from
        // -50 to 90 about the disc's centre on both axes, so the picture shows the disc's outline
        // and not their own corners.
        auto* stripes = AddTo<RawImage>(AddBox("Stripes", disc->GetTransform(), {20, 20}, {140, 140}));
        stripes->SetTexture(stripes_);
        // Coordinates up to 4 ask for four copies of the texture in each direction.
        stripes->SetUvRect({0, 0, 4, 4});
    }

    static Camera* AddCameraAt(const std::string& name, const Vector3& position)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<Camera>();
    }

    // Members are built in this order and destroyed in reverse, so the context exists before the
    // pipeline and the textures and outlives them. Each sprite likewise has to follow the texture
    // it is made from.
    OffscreenContext context_{kScreen};
    RenderPipeline pipeline_;
    std::shared_ptr<Texture> panelTexture_ = FramedPanelTexture();
    std::shared_ptr<Sprite> panelSprite_ = Sprite::Create(*panelTexture_, {}, {5, 5, 5, 5});
    std::shared_ptr<Texture> discTexture_ = DiscTexture();
    std::shared_ptr<Sprite> discSprite_ = Sprite::Create(*discTexture_);
    std::shared_ptr<Texture> stripes_ = StripesTexture();
    std::shared_ptr<RenderTexture> eyeTexture_ = std::make_shared<RenderTexture>(64, 64, 24);
};

TEST_F(WindowPictureTest, AWindowDrawsOverTheSceneAsItsPartsSay)
{
    BuildScene();
    BuildWindow();
    AddEventSystem();
    ScriptedInput script;
    // On the button: the canvas's centre is the screen's, (160, 200).
    script.Add(1, 1, TouchPhase::Began, {245, 265});
    Input::SetScript(script);
    RunFrame(1);

    EXPECT_TRUE(MatchesReferencePicture(pipeline_.RenderFrameToImage(context_), "UiWindow"));
    // Drawing can leave a GL error behind and still give the right picture.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace engine::test
