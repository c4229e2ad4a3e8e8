/*
 * Queues work in a shared list until RunScheduled runs it. The list and the caller share each
 * operation, so the work still runs when the caller drops its pointer.
 */
#include "engine/assets/DeferredOperation.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<DeferredOperation>>& Scheduled()
{
    static std::vector<std::shared_ptr<DeferredOperation>> scheduled;
    return scheduled;
}

} // namespace

std::shared_ptr<DeferredOperation> DeferredOperation::Schedule(std::function<void()> work)
{
    auto operation = std::make_shared<DeferredOperation>(std::move(work));
    Scheduled().push_back(operation);
    return operation;
}

void DeferredOperation::RunScheduled()
{
    // The list is moved out before anything runs, so work that schedules more appends to the fresh
    // list, not to the one being walked.
    const std::vector<std::shared_ptr<DeferredOperation>> due = std::move(Scheduled());
    Scheduled().clear();
    for (const auto& operation : due) {
        operation->Run();
    }
}

DeferredOperation::DeferredOperation(std::function<void()> work) : work_(std::move(work)) {}

void DeferredOperation::Run()
{
    try {
        work_();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
    // Frees what the work captured, even if the caller keeps the operation. Done means finished,
    // also after a logged exception.
    work_ = nullptr;
    done_ = true;
}

} // namespace engine
