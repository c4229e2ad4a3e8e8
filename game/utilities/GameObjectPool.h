#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// A fixed set of copies of one component template, made once and handed out in turn
// whether in use or not. The copies live under the root; the pool only lists them.
template <class T>
class GameObjectPool {
public:
    using OnCreated = std::function<void(T*)>;
    using OnDisposed = std::function<void(T*)>;
    using BatchFunc = std::function<void(T*, int)>;

    // Makes poolNum copies under parentTransform; none without a parent.
    GameObjectPool(const engine::Ref<T>& spawnObject, int poolNum, engine::Transform* parentTransform = nullptr,
                   OnCreated onCreated = {})
        : _onCreated(std::move(onCreated)), _rootTransform(parentTransform), _spawnObject(spawnObject),
          _poolNum(poolNum)
    {
        SpawnObjects(poolNum);
    }

    // The same in a UI canvas.
    GameObjectPool(const engine::Ref<T>& spawnObject, int poolNum, engine::RectTransform* parentTransform,
                   OnCreated onCreated = {})
        : _onCreated(std::move(onCreated)), _rootRectTransform(parentTransform), _spawnObject(spawnObject),
          _poolNum(poolNum)
    {
        SpawnObjects(poolNum);
    }

    // Adopts existing objects, placing each under parentTransform (a root when null) at
    // initialPosition. Without a template or root it spawns and destroys nothing.
    GameObjectPool(const std::vector<T*>& poolObjects, const engine::Vector3& initialPosition,
                   engine::Transform* parentTransform = nullptr, const OnCreated& onCreated = {})
    {
        for (T* object : poolObjects) {
            engine::Transform* transform = engine::Ref<T>(object)->GetTransform();
            transform->SetParent(parentTransform);
            transform->SetLocalPosition(initialPosition);
            _poolObjects.emplace_back(object);
            if (onCreated) {
                onCreated(object);
            }
        }
    }

    const std::vector<engine::Ref<T>>& PoolObjects() const { return _poolObjects; }
    int PoolNum() const { return _poolNum; }

    // Makes num more copies; PoolNum stays.
    void SpawnObjects(int num)
    {
        if (_rootTransform.IsAlive()) {
            for (int i = 0; i < num; ++i) {
                Add(Copy(), _rootTransform.Get(), true);
            }
        }
        // UI copies keep their local layout under the canvas root.
        if (_rootRectTransform.IsAlive()) {
            for (int i = 0; i < num; ++i) {
                Add(Copy(), _rootRectTransform.Get(), false);
            }
        }
    }

    // The next copy in turn; unset for an empty pool.
    engine::Ref<T> PickObject()
    {
        if (_poolObjects.empty()) {
            return {};
        }
        const engine::Ref<T> picked = _poolObjects[static_cast<std::size_t>(_currentPickIndex)];
        ShiftPickIndex();
        return picked;
    }

    void ShiftPickIndex()
    {
        RequireObjects("ShiftPickIndex");
        _currentPickIndex = (_currentPickIndex + 1) % static_cast<int>(_poolObjects.size());
    }

    // The next copy in turn whose object is inactive in the hierarchy, looking at no more than
    // iterateNum copies; unset when all of those are in use.
    engine::Ref<T> PickObjectIterate(int iterateNum = 16)
    {
        if (iterateNum <= 0) {
            return {};
        }
        RequireObjects("PickObjectIterate");
        for (int looks = 0; Current()->GetGameObject()->ActiveInHierarchy();) {
            ShiftPickIndex();
            if (++looks >= iterateNum) {
                return {};
            }
        }
        return PickObject();
    }

    void Batch(const BatchFunc& func) const
    {
        for (std::size_t i = 0; i < _poolObjects.size(); ++i) {
            func(_poolObjects[i].Get(), static_cast<int>(i));
        }
    }

    // Requests the destruction of every child of the root, pooled or not. The list keeps the
    // destroyed copies: spawn again or replace the pool to go on.
    void DestroyObjects(const OnDisposed& onDisposed = {})
    {
        engine::Transform* root = _rootTransform.IsAlive() ? _rootTransform.Get() : _rootRectTransform.Get();
        if (root == nullptr) {
            return;
        }
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* child = root->GetChild(i)->GetGameObject();
            engine::Destroy(child);
            if (onDisposed) {
                onDisposed(child->GetComponent<T>());
            }
        }
    }

private:
    T* Copy() const { return engine::Instantiate(*_spawnObject); }

    void Add(T* copy, engine::Transform* root, bool worldPositionStays)
    {
        copy->GetTransform()->SetParent(root, worldPositionStays);
        _poolObjects.emplace_back(copy);
        if (_onCreated) {
            _onCreated(copy);
        }
    }

    const engine::Ref<T>& Current() const { return _poolObjects[static_cast<std::size_t>(_currentPickIndex)]; }

    void RequireObjects(const char* operation) const
    {
        if (_poolObjects.empty()) {
            throw engine::ProgrammingError(std::string("GameObjectPool::") + operation + " on an empty pool");
        }
    }

    OnCreated _onCreated;
    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::RectTransform> _rootRectTransform;
    engine::Ref<T> _spawnObject;
    int _poolNum = 0;
    int _currentPickIndex = 0;
    std::vector<engine::Ref<T>> _poolObjects;
};

} // namespace Utilities
