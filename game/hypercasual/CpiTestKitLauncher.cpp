/*
 * Creates the install-test kit at start-up when none is found, so launchers in several scenes
 * still share one kit. It then checks the new kit's content and reports a missing wrapper.
 */
#include "game/hypercasual/CpiTestKitLauncher.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "game/hypercasual/CpiTestKit.h"

namespace Vornik::HyperCasual {

void CpiTestKitLauncher::Start()
{
    if (engine::FindFirstObjectByType<CpiTestKit>() != nullptr) {
        return;
    }
    const std::shared_ptr<engine::Template> kitTemplate = engine::Resources::Load<engine::Template>(kTemplatePath);
    // Without the template the launcher stops quietly, and the game runs without a kit.
    if (!kitTemplate) {
        return;
    }
    engine::GameObject* kit = engine::Instantiate(*kitTemplate);
    engine::DontDestroyOnLoad(kit);
    const CpiTestKit* testKit = kit->GetComponentInChildren<CpiTestKit>(true);
    // Only reports: the kit stays in place, and its methods tolerate a missing wrapper.
    if (testKit == nullptr || !testKit->attributionWrapper.IsAlive()) {
        engine::Log::Error(std::string(kTemplatePath) +
                           ": the CpiTestKit's field \"attributionWrapper\" is not set; the kit sends nothing");
    }
}

} // namespace Vornik::HyperCasual

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::CpiTestKitLauncher);
