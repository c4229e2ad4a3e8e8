#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProgrammingError.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

// A state machine over an enumeration T, one State per value (its engine::EnumNames table
// lists them). T's zero value as the pending state means "no change requested". A switch
// raises, in order: OnBeforeChangeState, the current state's leave handler, OnSwitchedState,
// the new state's enter handler, OnAfterChangeState; the target and the current state are
// read again between the steps, so handlers may retarget or nest switches.
template <class T>
    requires requires { engine::EnumNames<T>::table; }
class StateMachine : public engine::Object {
public:
    class IState {
    public:
        virtual ~IState() = default;
        virtual void Enter() = 0;
        virtual void ManualUpdate() = 0;
        virtual void ManualFixedUpdate() = 0;
    };

    class State : public IState {
    public:
        explicit State(T state) : _state(state) {}

        void Enter() override { OnEnter.Raise(); }
        void ManualUpdate() override { OnUpdate.Raise(); }
        void ManualFixedUpdate() override { OnFixedUpdate.Raise(); }
        void Leave() { OnLeave.Raise(); }

    private:
        T _state;

    public:
        engine::Event<> OnEnter;
        engine::Event<> OnLeave;
        engine::Event<> OnUpdate;
        engine::Event<> OnFixedUpdate;
    };

    engine::Event<T, T> OnBeforeChangeState;
    engine::Event<> OnAfterChangeState;
    engine::Event<T, T> OnSwitchedState;

    // No handler runs: the initial state is in force without being entered.
    explicit StateMachine(T initialState)
    {
        for (const auto& entry : engine::EnumNames<T>::table) {
            CreateState(entry.value);
        }
        _currentState = initialState;
        Require(initialState, "the initial state");
    }

    // None, after the error "invalid state", for a value without a state.
    State* GetState(T s)
    {
        const auto found = _states.find(s);
        if (found == _states.end()) {
            LoggerProxy::LogError("invalid state");
            return nullptr;
        }
        return found->second.get();
    }

    T CurrentState() const { return _currentState; }
    T WillNextState() const { return _willNextState; }

    // Only the last request before a Step counts; the zero value cancels a pending one.
    void ChangeState(T s, bool isImmediately = false)
    {
        Require(s, "a state change");
        _willNextState = s;
        if (isImmediately) {
            SwitchState();
        }
    }

    void Step() { SwitchStateIfNeeded(); }

    void SwitchStateIfNeeded()
    {
        if (_willNextState != T{}) {
            SwitchState();
        }
    }

    // Switches to the pending state whether or not one is pending.
    void SwitchState()
    {
        const T previous = _currentState;
        OnBeforeChangeState.Raise(previous, _willNextState);
        StateOf(_currentState).Leave();
        const T next = _willNextState;
        _willNextState = T{};
        _currentState = next;
        OnSwitchedState.Raise(previous, next);
        StateOf(_currentState).Enter();
        OnAfterChangeState.Raise();
    }

    void ManualUpdate() { StateOf(_currentState).ManualUpdate(); }
    void ManualFixedUpdate() { StateOf(_currentState).ManualFixedUpdate(); }

    bool IsEqualsCurrentState(T s) const { return s == _currentState; }

private:
    State& CreateState(T s)
    {
        const auto [entry, added] = _states.emplace(s, std::make_unique<State>(s));
        if (!added) {
            throw engine::ProgrammingError("StateMachine: the enumeration lists the value " +
                                           std::to_string(static_cast<long long>(s)) + " twice");
        }
        return *entry->second;
    }

    State& StateOf(T s) { return *_states.at(s); }

    // The switch and the steps have no fallback for a value without a state.
    void Require(T s, const char* what) const
    {
        if (!_states.contains(s)) {
            throw engine::ProgrammingError(std::string("StateMachine: ") + what + " names the value " +
                                           std::to_string(static_cast<long long>(s)) +
                                           ", which is not in the enumeration");
        }
    }

    std::map<T, std::unique_ptr<State>> _states;
    T _currentState{};
    T _willNextState{};
};

} // namespace Utilities
