/*
 * Holds clip names as compile-time C strings and as writable std::string globals.
 */
#pragma once

#include <string>

namespace Game {

// Sound names of the game's clips.
class SoundList {
public:
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LASER_BOOM = "sci-fi_weapon_blaster_laser_boom_zap_03";
    static constexpr const char* LASER_FUN = "sci-fi_weapon_blaster_laser_fun_04";
    static constexpr const char* LASER_SMALL = "sci-fi_weapon_laser_small_03";
    // These three are built during static initialization, so an initializer in another source file
    // must not rely on them being ready.
    static inline std::string LASER_SHOT = "sci-fi_weapon_rifle_laser_shot_02";
    static inline std::string SHIELD_ATTACK = "Heavy Game Punch 20";
    static inline std::string EXPLOSION = "explosion_small_01";
};

} // namespace Game
