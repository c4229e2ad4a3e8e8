/*
 * Turns requests for labels into a paced, scattered stream of pooled ones. Build composes a
 * request, ShowAnnotation either drops it or fixes its random position and scale and queues it,
 * and ManualUpdate steps the labels and shows the oldest request once the interval has passed.
 * Initialize has to make the pool first, since without one requests are dropped and updates do
 * nothing.
 */
#pragma once

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/time/Time.h"
#include "game/utilities/GameObjectPool.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/Vector2Utilities.h"

namespace Game {

// Pooled labels of type TLabel shown on request: requests wait in a short queue, some are
// dropped at random, each is scattered around its point in a direction turned a third to
// two thirds of a circle from the last, scaled at random, and shown more than
// _scatterInterval apart, at most one a frame.
template <class TLabel>
class UIAnnotationPoolBase : public engine::Behaviour {
public:
    // One request. ShowAnnotation overwrites Scale and shifts Position, so of the three only
    // Content stays as given.
    struct AnnotationData {
        engine::Vector3 Position;
        engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
        std::string Content;
    };

    void Initialize()
    {
        if (!_prefab || !_poolParent) {
            // Without a pool every request is dropped.
            Utilities::LoggerProxy::LogError("[" + std::string(_className) + ".Initialize] " + Name() + ": " +
                                             (_prefab ? "_poolParent" : std::string(_prefabField)) + " is not set");
            return;
        }
        // Handed to the pool to bring a label to a known state: unit scale, no rotation, and
        // inactive through its own Reset.
        auto prepare = [](TLabel* label) {
            engine::Transform* transform = label->GetTransform();
            transform->SetLocalScale({1.0f, 1.0f, 1.0f});
            transform->SetLocalRotation(engine::Quaternion::identity);
            // Only a RectTransform has an anchored position, so a label on another kind of
            // transform keeps its place.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) {
                rect->SetAnchoredPosition({0.0f, 0.0f});
            }
            label->Reset();
        };
        _pool = std::make_unique<Utilities::GameObjectPool<TLabel>>(engine::Ref<TLabel>(_prefab.get()), _initialPoolSize,
                                                                    _poolParent.Get(), prepare);
    }

    void ManualUpdate()
    {
        if (!_pool) {
            return;
        }
        // Labels are stepped before a new one is shown, so the one shown below gets its first step
        // from a later call.
        for (const engine::Ref<TLabel>& label : _pool->PoolObjects()) {
            if (label) {
                label->ManualUpdate();
            }
        }
        const float now = engine::Time::FrameTime();
        // Strictly more than the interval: with 0.2, a label shown at 5.0 holds back the next
        // until after 5.2. At first and after Reset the last time is minus infinity, so a request
        // passes at once.
        if (_queue.empty() || !(now - _lastScatterTime > _scatterInterval)) {
            return;
        }
        // Moved out before the pop, which destroys the queue's element.
        const AnnotationData data = std::move(_queue.front());
        _queue.pop_front();
        // The request and the interval are spent even when the pool gives no label.
        _lastScatterTime = now;
        if (const engine::Ref<TLabel> label = _pool->PickObject()) {
            label->Show(data.Position, data.Scale, data.Content);
        }
    }

    // Returns to the state before the first request but keeps the pool; requests still waiting are
    // lost.
    void Reset()
    {
        _lastScatterTime = -std::numeric_limits<float>::infinity();
        _queue.clear();
        if (_pool) {
            for (const engine::Ref<TLabel>& label : _pool->PoolObjects()) {
                if (label) {
                    label->Reset();
                }
            }
        }
        _lastRandomRotatedAngle = 0.0f;
    }

    void ShowAnnotation(AnnotationData data)
    {
        // With the default limit, ten waiting requests make the newcomer drop out, not the oldest.
        if (!_pool || static_cast<int>(_queue.size()) >= _maxQueueCount) {
            return;
        }
        // Tested before the angle advances, so a dropped request does not turn the direction and
        // the next one is still measured from the last one queued.
        if (engine::Random::Value() < _scatterableDice) {
            return;
        }
        // A turn of 120 to 240 degrees keeps successive labels on different sides of their point.
        // From 300, a turn of 200 gives 500, which wraps to 140.
        _lastRandomRotatedAngle = std::fmod(_lastRandomRotatedAngle + engine::Random::Range(120.0f, 240.0f), 360.0f);
        // The vector being turned is (1, 1), about 1.41 long, so a distance of 20 shifts the label
        // by about 28.3.
        const engine::Vector2 direction = Utilities::Vector2Utilities::RotateDeg({1.0f, 1.0f}, _lastRandomRotatedAngle);
        const float distance = engine::Random::Range(0.0f, _randomScatterRadius);
        const float scale = engine::Random::Range(_randomScaleRangeMin, _randomScaleRangeMax);
        data.Scale = {scale, scale, 1.0f};
        data.Position = {data.Position.x + direction.x * distance, data.Position.y + direction.y * distance,
                         data.Position.z};
        _queue.push_back(std::move(data));
    }

    int QueuedCount() const { return static_cast<int>(_queue.size()); }

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("_poolParent", _poolParent);
        // The key comes from the derived class, so each family reads its template under its own
        // field name.
        v.Field(_prefabField, _prefab);
        v.Field("_initialPoolSize", _initialPoolSize);
        v.Field("_randomScatterRadius", _randomScatterRadius);
        v.Field("_randomScaleRangeMin", _randomScaleRangeMin);
        v.Field("_randomScaleRangeMax", _randomScaleRangeMax);
        v.Field("_maxQueueCount", _maxQueueCount);
        v.Field("_scatterInterval", _scatterInterval);
        v.Field("_scatterableDice", _scatterableDice);
    }

protected:
    // The class name for messages; the template's field name differs between the families.
    UIAnnotationPoolBase(std::string_view className, std::string_view prefabField)
        : _className(className), _prefabField(prefabField)
    {
    }

    // Only composes the request; nothing is queued. The prefab itself formats the text through
    // ContentBuilder, so no pooled label is needed, and without a prefab the text stays as it is.
    AnnotationData Build(const engine::Vector3& position, const std::string& content) const
    {
        return {position, {1.0f, 1.0f, 1.0f}, _prefab ? _prefab->ContentBuilder(content) : content};
    }

    std::unique_ptr<Utilities::GameObjectPool<TLabel>> _pool;

private:
    // Views, not copies: a derived class has to pass text that outlives the object, such as the
    // literals UIAnnotationPool passes.
    std::string_view _className;
    std::string_view _prefabField;
    engine::Ref<engine::RectTransform> _poolParent;
    std::shared_ptr<TLabel> _prefab;
    int _initialPoolSize = 5;
    float _randomScatterRadius = 20.0f;
    float _randomScaleRangeMin = 0.8f;
    float _randomScaleRangeMax = 1.0f;
    int _maxQueueCount = 10;
    float _scatterInterval = 0.2f;
    float _scatterableDice = 0.1f;
    float _lastScatterTime = -std::numeric_limits<float>::infinity();
    std::deque<AnnotationData> _queue;
    float _lastRandomRotatedAngle = 0.0f;
};

} // namespace Game
