#pragma once

// The battle's sounds, by the sound player's index; silent when the game has no player.
class BattleSounds {
public:
    virtual ~BattleSounds() = default;
    virtual void PlayBGM(int index) = 0;
    virtual void StopBGM() = 0;
    virtual void PlaySystemSE(int index) = 0;
    virtual void PlayBattleSE(int index) = 0;
    virtual void PlayLongSE(int index) = 0;
};
