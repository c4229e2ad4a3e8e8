/*
 * Tests the pools behind floating labels: how requests queue up, how a label fades and moves, and
 * how damage numbers are varied. Tests build a label template from JSON, hand it to a pool as its
 * prefab and then advance frames, calling the pool's ManualUpdate in each. A request goes through
 * a Build method to ShowAnnotation and waits in the queue until an update shows it. PickAnnotation
 * skips the queue and hands out a label directly. Template and fields must be in place before
 * Initialize.
 */
#include "game/progression/UIAnnotationPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTest.h"
#include "game/progression/UIHitAnnotationPool.h"
#include "game/progression/UIHitDamageAnnotation.h"
#include "game/utilities/LogCapture.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Game::UIAnnotation;
using Game::UIAnnotationPool;
using Game::UIHitAnnotationPool;
using Game::UIHitDamageAnnotation;

namespace {

// A label template: the text on an anchor child that is active while the label is in use.
std::shared_ptr<engine::Template> LabelTemplate(const std::string& type)
{
    // The component type is spliced in between two raw strings, so one layout serves each label
    // class. "#rect" refers to a component id on the same object, "Anchor#engine::Text" to a
    // component on the child. The offset gives a label its end point, 120 above where it starts.
    return engine::Template::Read(R"({ "name": "Label", "components": [
        { "type": "engine::RectTransform", "id": "rect" },
        { "type": ")" + type + R"(", "_rectTransform": { "ref": "#rect" }, "_anchorObj": { "ref": "Anchor" },
          "_text": { "ref": "Anchor#engine::Text" }, "_translationOffset": [0, 120, 0] } ],
      "children": [ { "name": "Anchor", "components": [ { "type": "engine::RectTransform" },
                                                        { "type": "engine::Text" } ] } ] })",
                                  "Label.json", nullptr);
}

template <class T>
std::shared_ptr<T> LabelOn(const std::shared_ptr<engine::Template>& label)
{
    T* component = label->Root().GetComponent<T>();
    FieldList fields(*component);
    // Alpha runs from 1 to 0 within a second, while the movement curve runs from 0 to 1.
    fields.Get<engine::AnimationCurve>("_fadeAnimationCurve") = engine::AnimationCurve::Linear(0, 1, 1, 0);
    fields.Get<engine::AnimationCurve>("_translationAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Uses shared_ptr's aliasing constructor: it points at the component but shares ownership of
    // the template, so the template lives as long as the pool keeps its prefab.
    return std::shared_ptr<T>(label, component);
}

class UIAnnotationPoolTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A fixed seed makes the damage jitter the same on each run.
        engine::Random::InitState(7);
        canvas_ = AddCanvas("Canvas");
    }

    // Label is the template's own type; Field the type the pool's template field holds.
    template <class Pool, class Label, class Field = Label>
    Pool* AddPool(const char* prefabField)
    {
        GameObject* object = GameObject::CreateUI("Pool", canvas_->GetTransform());
        auto* pool = object->AddComponent<Pool>();
        FieldList fields(*pool);
        fields.Get<Ref<engine::RectTransform>>("_poolParent") = RectOf(pool);
        // template_ must already be set by the test, as LabelOn dereferences it.
        fields.Get<std::shared_ptr<Field>>(prefabField) = LabelOn<Label>(template_);
        pool->Initialize();
        return pool;
    }

    void Step(int frames, const std::function<void()>& each)
    {
        // frame_ carries on between calls, so time never jumps back when a test steps more than
        // once.
        for (int i = 0; i < frames; ++i) {
            RunFrame(++frame_);
            each();
        }
    }

    engine::Canvas* canvas_ = nullptr;
    std::shared_ptr<engine::Template> template_;
    int frame_ = 0;
};

TEST_F(UIAnnotationPoolTest, ABurstOfRequestsIsQueuedBoundedAndShownOneAtATimeSpacedInTime)
{
    template_ = LabelTemplate("Game::UIHitDamageAnnotation");
    auto* pool = AddPool<UIHitAnnotationPool, UIHitDamageAnnotation, Game::UIHitAnnotation>("_hitAnnotationPrefab");
    // The second round checks that Reset also clears the spacing timer: the first label must show
    // in step 0 again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pool->Reset();
        // More requests than the queue accepts; between 8 and 10 of the 12 are kept.
        for (int i = 0; i < 12; ++i) {
            pool->ShowAnnotation(pool->BuildHitAnnotation({0, 0, 0}, "100"));
        }
        const int queued = pool->QueuedCount();
        EXPECT_GE(queued, 8);
        EXPECT_LE(queued, 10);
        std::vector<int> shownInStep;
        std::vector<float> shownAt;
        int step = 0;
        // 240 frames are four seconds at 60 a second. Ten labels less than 0.225 s apart need
        // under 2.3 s, so the queue has time to empty.
        Step(240, [&] {
            const int before = pool->QueuedCount();
            pool->ManualUpdate();
            EXPECT_GE(pool->QueuedCount(), before - 1) << "one a frame";
            // A shorter queue is the sign that a label was shown in this step.
            if (pool->QueuedCount() < before) {
                shownInStep.push_back(step);
                shownAt.push_back(engine::Time::FrameTime());
            }
            ++step;
        });
        ASSERT_EQ(static_cast<int>(shownInStep.size()), queued);
        EXPECT_EQ(0, shownInStep.front()) << "the first shows at once";
        for (std::size_t i = 1; i < shownAt.size(); ++i) {
            // The gap must exceed 0.2 s, and the upper bound allows one and a half frames more,
            // 0.225 s. Thirteen frames, about 0.217 s, fit between the two.
            EXPECT_GT(shownAt[i] - shownAt[i - 1], 0.2f);
            EXPECT_LT(shownAt[i] - shownAt[i - 1], 0.2f + 1.5f / 60.0f) << "the next one in the frame after";
        }
    }
}

TEST_F(UIAnnotationPoolTest, ADamageNumberIsJitteredAndRoundedUpAndOtherTextsStayAsTheyAre)
{
    template_ = LabelTemplate("Game::UIHitDamageAnnotation");
    auto* pool = AddPool<UIHitAnnotationPool, UIHitDamageAnnotation, Game::UIHitAnnotation>("_hitAnnotationPrefab");
    int lowest = 1000;
    int highest = 0;
    // 200 draws from "100" must stay within 80 to 120 and also come close to both ends; the inner
    // bounds of 85 and 115 would catch a jitter that is too narrow or one-sided.
    for (int i = 0; i < 200; ++i) {
        const int value = std::stoi(pool->BuildHitAnnotation({0, 0, 0}, "100").Content);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 80);
    EXPECT_LT(lowest, 85);
    EXPECT_LE(highest, 120);
    EXPECT_GT(highest, 115);
    // None of these is a usable number: empty, letters, digits with a tail, and a value too large
    // for a 32-bit int. Each has to come back unchanged and without an exception.
    for (const char* text : {"", "abc", "12x", "99999999999"}) {
        EXPECT_EQ(text, pool->BuildHitAnnotation({0, 0, 0}, text).Content) << text;
    }
}

TEST_F(UIAnnotationPoolTest, ALabelFadesAndEasesTowardItsEndOrStaysWhereItIsPut)
{
    template_ = LabelTemplate("Game::UIAnnotation");
    auto* pool = AddPool<UIAnnotationPool, UIAnnotation>("_annotationPrefab");
    const Ref<UIAnnotation> level = pool->PickAnnotation();
    const Ref<UIAnnotation> hit = pool->PickAnnotation();
    ASSERT_TRUE(level && hit);
    EXPECT_FALSE(level->IsInUse());
    // The final true makes this label stay where SetPosition puts it, whereas hit moves by itself
    // toward its offset. The distant start would show up if the label were still easing.
    level->Show({0, 10000, 0}, {1, 1, 1}, "Lv.3", true);
    hit->Show({0, 0, 0}, {1, 1, 1}, "Lv.4");
    EXPECT_TRUE(level->IsInUse());
    const auto* text = level->GetComponentInChildren<engine::Text>();
    const auto* hitRect = RectOf(hit.Get());
    EXPECT_EQ("Lv.3", text->GetText());
    EXPECT_EQ(1.0f, text->color.a);
    const struct {
        int frames;
        float alpha;   // 1 → 0 over a second
        // After 30 frames, half a second, alpha is near 0.5 and hit must have covered at least 90
        // percent of the way, 108 of 120. From 60 frames on it must stand at 120 exactly, never
        // beyond.
        float hitY;    // eases toward 120 from wherever it is
    } rows[] = {{30, 0.5f, 120.0f * (1 - 0.1f)}, {30, 0.0f, 120.0f}, {30, 0.0f, 120.0f}};
    for (const auto& row : rows) {
        Step(row.frames, [&] {
            pool->ManualUpdate();
            // Placed after the pool's update, as a caller following a target would; the position
            // must come back exactly, without the 120 offset.
            level->SetPosition({40, 50, 0});
        });
        SCOPED_TRACE(frame_);
        EXPECT_NEAR(row.alpha, text->color.a, 0.03f);
        EXPECT_EQ(Vector3(40, 50, 0), RectOf(level.Get())->LocalPosition());
        EXPECT_LE(hitRect->LocalPosition().y, 120.0f);
        EXPECT_GE(hitRect->LocalPosition().y, row.hitY);
    }
    EXPECT_TRUE(level->IsInUse()) << "a faded label stays until reused or reset";
    pool->Reset();
    EXPECT_FALSE(level->IsInUse());

    // Two picks came before Reset, and these three make five. The sixth returns the first label,
    // so the pool goes round five labels and Reset does not restart the round.
    for (int i = 0; i < 3; ++i) {
        pool->PickAnnotation();
    }
    EXPECT_EQ(level.Get(), pool->PickAnnotation().Get()) << "the sixth pick is the first label again";
}

TEST_F(UIAnnotationPoolTest, APoolWithoutItsTemplateDropsEveryRequestAndSaysWhy)
{
    LogCapture log;
    GameObject* object = GameObject::CreateUI("Labels", canvas_->GetTransform());
    // Added without AddPool, which would fill in the template field.
    auto* pool = object->AddComponent<UIAnnotationPool>();
    // A request made before Initialize is dropped without a message.
    pool->ShowAnnotation(pool->BuildAnnotation({0, 0, 0}, "Lv.1"));
    EXPECT_EQ(0, pool->QueuedCount()) << "before Initialize";
    pool->Initialize();
    pool->ShowAnnotation(pool->BuildAnnotation({0, 0, 0}, "Lv.1"));
    pool->ManualUpdate();
    EXPECT_EQ(0, pool->QueuedCount());
    EXPECT_FALSE(pool->PickAnnotation());
    // Initialize reports the missing template once; the dropped requests and the empty pick add
    // nothing to the log.
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[UIAnnotationPool.Initialize] Labels: _annotationPrefab is not set", log.messages[0].text);
}

} // namespace
