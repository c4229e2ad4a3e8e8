/*
 * Small components whose Fields methods expose enums, numbers, references, lists and shared assets
 * to a visitor. Templates are read and written through those methods, so a field's string is also
 * its JSON key. Counters and flags that are not visited record what happened at runtime.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

// Components for the template and Instantiate tests, registered under these names.
namespace TemplateTesting {
// The gap at 1 gives the tests a number that names no value.
enum class Form { Round = 0, Square = 2 };
}

template <>
struct engine::EnumNames<TemplateTesting::Form> {
    // An enum value needs an entry here to be accepted by name or by number.
    static constexpr engine::EnumName<TemplateTesting::Form> table[] = {{TemplateTesting::Form::Round, "Round"},
                                                                        {TemplateTesting::Form::Square, "Square"}};
};

namespace TemplateTesting {

class Shaped : public engine::Component {
public:
    Form _form = Form::Round;

    void Fields(engine::FieldVisitor& v) override { v.Field("_form", _form); }
};

class Body : public engine::Component {
public:
    // The compact writer leaves out fields that equal these initial values, so the tests depend on
    // them.
    float mass = 1;
    bool isKinematic = false;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("mass", mass);
        v.Field("isKinematic", isKinematic);
    }
};

class Spinner : public engine::Behaviour {
public:
    float _speed = 0;
    // Not visited by Fields, so it counts only the wake-ups of this instance.
    int awakes = 0;

    void Fields(engine::FieldVisitor& v) override { v.Field("_speed", _speed); }

protected:
    void Awake() override { ++awakes; }
};

class Links : public engine::Behaviour {
public:
    engine::Ref<Body> _body;
    engine::Ref<engine::GameObject> _model;
    engine::Ref<Spinner> _spinner;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _outside;
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<Spinner> _burst;
    std::vector<engine::Ref<engine::Transform>> _points;

    // What Awake found: every reference set and the objects behind them complete.
    bool sawWholeTree = false;

    // The strings appear in the expected error texts as well as in the JSON, so renaming one
    // breaks those tests.
    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("_body", _body);
        v.Field("_model", _model);
        v.Field("_spinner", _spinner);
        v.Field("_root", _root);
        v.Field("_outside", _outside);
        v.Field("_mesh", _mesh);
        v.Field("_burst", _burst);
        v.Field("_points", _points);
    }

protected:
    void Awake() override
    {
        // Each reference is tested before it is followed. The flag turns true only if mass 0.5 and
        // speed 3 were already filled in when Awake ran, and the Spinner found by searching the
        // children is the one referred to. The other references are not looked at.
        sawWholeTree = _body && _body->mass == 0.5f && _model && _spinner && _spinner->_speed == 3 &&
                       GetComponentInChildren<Spinner>(true) == _spinner.Get();
    }
};

// Holds its assets (shared ownership), as game components declare them.
class Holder : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> _mesh;
    // A component on a template asset's root: the field holds the template.
    std::shared_ptr<Spinner> _burst;
    std::shared_ptr<engine::Template> _prefab;
    std::vector<std::shared_ptr<engine::Mesh>> _meshes;

    // Passes shared_ptr members where Links passes Refs, covering owned assets one by one and in a
    // list.
    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("_mesh", _mesh);
        v.Field("_burst", _burst);
        v.Field("_prefab", _prefab);
        v.Field("_meshes", _meshes);
    }
};

} // namespace TemplateTesting
