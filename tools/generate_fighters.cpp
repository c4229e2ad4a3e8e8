// Makes the voxel fighter at build time: its part meshes, palette, materials and debris burst,
// its heads and skin catalogue, its attack and durability settings, its clips and animator
// controller, and the fighter template itself with its extras and its fighter component, all
// through the engine's writers; with it the voxelizer's unit cube. The same build always writes
// the same bytes. A fighter that fails its content check is not written.
//
//   generate_fighters AUTHORED_ROOT OUTPUT_ROOT   writes below OUTPUT_ROOT/Resources

#include <exception>
#include <iostream>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/ContentRoots.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "tools/fighter/FighterAnimations.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterBody.h"
#include "tools/fighter/FighterCharacters.h"
#include "tools/fighter/FighterContentCheck.h"
#include "tools/fighter/FighterDataAssets.h"
#include "tools/fighter/FighterExtras.h"
#include "tools/fighter/FighterHeads.h"
#include "tools/fighter/FighterLook.h"
#include "tools/fighter/FighterSkins.h"
#include "tools/fighter/FighterWeapons.h"
#include "tools/fighter/VoxelCubeMesh.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: generate_fighters AUTHORED_ROOT OUTPUT_ROOT\n";
        return 2;
    }
    try {
        // The layer names come from the authored project settings.
        engine::ContentRoots::Set(argv[1], argv[2]);
        engine::ProjectSettings::LoadAndApply();
        fighters::FighterAssets assets(argv[2]);
        fighters::WriteDefaultVoxelCube(assets);
        fighters::WriteFighterLook(assets);
        fighters::WriteFighterHeads(assets);
        fighters::WriteFighterSkins(assets);
        fighters::WriteFighterDataAssets(assets);
        fighters::WriteFighterAnimations(assets);
        fighters::WriteFighterWeapons(assets);
        engine::GameObject* fighter = fighters::BuildFighter(assets);
        fighters::AddFighterExtras(assets, *fighter);
        fighters::AddFighterCharacter(*fighter);
        const auto faults = fighters::CheckFighter(*fighter, fighters::kFighterTemplate);
        if (!faults.empty()) {
            for (const std::string& fault : faults) {
                std::cerr << fault << "\n";
            }
            return 1;
        }
        assets.WriteTemplate(fighters::kFighterTemplate, *fighter);
        engine::DestroyImmediate(fighter);
    } catch (const std::exception& error) {
        std::cerr << "generate_fighters: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
