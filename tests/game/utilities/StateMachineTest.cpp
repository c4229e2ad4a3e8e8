/*
 * Pins down the order in which a state machine calls its handlers during a switch, and what
 * happens when those handlers ask for another switch. The fixture subscribes a journal to the
 * machine's events and to the events of each state, so a test can compare the whole sequence as
 * text. A plain request is stored and carried out by the next Step, while an immediate one runs
 * inside the call. The zero value of the enumeration doubles as the mark for no pending request,
 * which several tests rely on.
 */
#include "game/utilities/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/LogCapture.h"

namespace {
// The values run from zero without gaps, so they can serve as indexes into the name table.
enum class Phase { None, A, B, C };
} // namespace

template <>
struct engine::EnumNames<Phase> {
    // The order must follow the enumeration, because NameOf picks entries by position.
    static constexpr engine::EnumName<Phase> table[] = {
        {Phase::None, "None"}, {Phase::A, "A"}, {Phase::B, "B"}, {Phase::C, "C"}};
};

namespace {

using Machine = Utilities::StateMachine<Phase>;
using Entries = std::vector<std::string>;

// Valid for declared values only; another value would index past the table.
std::string NameOf(Phase phase) { return std::string(engine::EnumNames<Phase>::table[static_cast<int>(phase)].name); }

// A machine whose every callback writes itself to a journal.
class StateMachineTest : public ::testing::Test {
protected:
    Machine machine{Phase::None};
    Entries journal;

    void SetUp() override
    {
        // These are subscribed before anything a test adds, and handlers run in that order, so the
        // journal entry comes before the effects of a test's own handler.
        machine.OnBeforeChangeState.Subscribe([this](Phase from, Phase to) {
            journal.push_back("before " + NameOf(from) + ">" + NameOf(to));
        });
        machine.OnSwitchedState.Subscribe([this](Phase from, Phase to) {
            journal.push_back("switched " + NameOf(from) + ">" + NameOf(to));
        });
        machine.OnAfterChangeState.Subscribe([this] { journal.push_back("after"); });
        for (const auto& entry : engine::EnumNames<Phase>::table) {
            Machine::State* state = machine.GetState(entry.value);
            // The handlers outlive this loop pass, so each takes its own copy of the name.
            const std::string name(entry.name);
            state->OnEnter.Subscribe([this, name] { journal.push_back("enter " + name); });
            state->OnLeave.Subscribe([this, name] { journal.push_back("leave " + name); });
            state->OnUpdate.Subscribe([this, name] { journal.push_back("update " + name); });
            state->OnFixedUpdate.Subscribe([this, name] { journal.push_back("fixed " + name); });
        }
    }
};

} // namespace

TEST_F(StateMachineTest, NewMachineRunsNoHandlerUntilAskedAndStepsDoNothing)
{
    machine.Step();
    machine.ManualUpdate();
    machine.ManualFixedUpdate();
    // Step finds no request and does nothing, while the two updates still reach the starting
    // state. No enter entry appears for it, as construction does not count as a switch.
    EXPECT_EQ((Entries{"update None", "fixed None"}), journal);
    EXPECT_EQ(Phase::None, machine.CurrentState());
    EXPECT_EQ(Phase::None, machine.WillNextState());
}

TEST_F(StateMachineTest, DeferredSwitchRunsTheWholeSequenceInOrder)
{
    machine.ChangeState(Phase::A);
    // The request is only recorded; no handler has run yet.
    EXPECT_TRUE(journal.empty());
    machine.Step();
    EXPECT_EQ((Entries{"before None>A", "leave None", "switched None>A", "enter A", "after"}), journal);
    EXPECT_TRUE(machine.IsEqualsCurrentState(Phase::A));
}

TEST_F(StateMachineTest, OnlyTheLastRequestBeforeAStepCounts)
{
    machine.ChangeState(Phase::A);
    machine.ChangeState(Phase::B);
    machine.Step();
    EXPECT_EQ((Entries{"before None>B", "leave None", "switched None>B", "enter B", "after"}), journal);
    EXPECT_EQ(Phase::None, machine.WillNextState());
}

TEST_F(StateMachineTest, DeferredRequestForTheZeroValueCancels)
{
    machine.ChangeState(Phase::A);
    // This overwrites the pending A with the value that means no request, so Step has nothing to
    // carry out and the machine does not move.
    machine.ChangeState(Phase::None);
    machine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Phase::None, machine.CurrentState());
}

TEST_F(StateMachineTest, RequestForTheCurrentStateLeavesAndEntersItAgain)
{
    machine.ChangeState(Phase::A, true);
    journal.clear();
    // The target equals the current state, but the request is not dropped: the full sequence runs
    // with A on both sides.
    machine.ChangeState(Phase::A);
    machine.Step();
    EXPECT_EQ((Entries{"before A>A", "leave A", "switched A>A", "enter A", "after"}), journal);
}

TEST_F(StateMachineTest, ImmediateRequestSwitchesInsideTheCall)
{
    machine.ChangeState(Phase::B, true);
    EXPECT_EQ(Phase::B, machine.CurrentState());
    // One entry each for before, leave, switched, enter and after.
    EXPECT_EQ(5u, journal.size());
}

TEST_F(StateMachineTest, RequestFromAnEnterHandlerWaitsForTheNextStep)
{
    machine.GetState(Phase::A)->OnEnter.Subscribe([this] { machine.ChangeState(Phase::B); });
    machine.ChangeState(Phase::A);
    machine.Step();
    EXPECT_EQ(Phase::A, machine.CurrentState());
    // The request made during enter must survive the end of the running switch; clearing the
    // pending state after the enter handlers would lose it.
    EXPECT_EQ(Phase::B, machine.WillNextState());
    machine.Step();
    EXPECT_EQ(Phase::B, machine.CurrentState());
}

TEST_F(StateMachineTest, RequestFromALeaveHandlerRetargetsTheSwitchInProgress)
{
    machine.GetState(Phase::None)->OnLeave.Subscribe([this] { machine.ChangeState(Phase::C); });
    machine.ChangeState(Phase::B);
    machine.Step();
    // The before event has already announced B when the leave handler asks for C. The target is
    // read again after leaving, so switched and enter see C, and the request is used up by this
    // same switch.
    EXPECT_EQ((Entries{"before None>B", "leave None", "switched None>C", "enter C", "after"}), journal);
    EXPECT_EQ(Phase::C, machine.CurrentState());
    EXPECT_EQ(Phase::None, machine.WillNextState());
}

TEST_F(StateMachineTest, ImmediateRequestFromAHandlerNestsAWholeSwitch)
{
    machine.OnSwitchedState.Subscribe([this](Phase, Phase to) {
        // Without this condition the nested switch to B would call the handler again and recurse
        // without end.
        if (to == Phase::A) {
            machine.ChangeState(Phase::B, true);
        }
    });
    machine.ChangeState(Phase::A);
    machine.Step();
    // The outer sequence goes on with the state the nested switch left in force.
    EXPECT_EQ((Entries{"before None>A", "leave None", "switched None>A", "before A>B", "leave A", "switched A>B",
                       "enter B", "after", "enter B", "after"}),
              journal);
    EXPECT_EQ(Phase::B, machine.CurrentState());
}

TEST_F(StateMachineTest, GetStateOutsideTheEnumerationIsNoneAfterAnError)
{
    const LogCapture capture;
    // The lookup reports a bad value through the log and a null pointer, whereas ChangeState and
    // the constructor throw for one.
    EXPECT_EQ(nullptr, machine.GetState(static_cast<Phase>(7)));
    EXPECT_EQ((std::vector<LogCapture::Message>{{engine::LogType::Error, "invalid state"}}), capture.messages);
}

TEST_F(StateMachineTest, ChangeToAValueOutsideTheEnumerationIsRefused)
{
    EXPECT_THROW(machine.ChangeState(static_cast<Phase>(7)), engine::ProgrammingError);
    // The value is checked before it is stored, so the failed request leaves nothing pending.
    EXPECT_EQ(Phase::None, machine.WillNextState());
    EXPECT_THROW(Machine(static_cast<Phase>(9)), engine::ProgrammingError);
}
