/*
 * An interface for refreshing resource names, deletable through its base pointer.
 */
#pragma once

namespace Game {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void UpdateResourceNames() = 0;
};

} // namespace Game
