#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/MasterBase.h"

namespace eng {
class Sprite;
}
class SaveData;

// One row of the character table: a player character or an enemy, with the values its level
// gives it. Player rows are shared and updated in place (StatusInit); an enemy works on a
// copy (CopyCSVData, EnemyStatusInit).
class CharacterMaster : public MasterBase {
public:
    static constexpr int64_t MAX_LEVEL = 120;
    static constexpr int LEVELUP_COST = 30;

    // Columns.
    int SaveNumber = 0;
    int Not = 0;
    int CharacterNumber = 0;
    int Attribute = 0;
    std::string GatyaGroup;
    std::string ImagePass;
    std::string CharacterName;
    std::string CharacterName_en;
    int ActiveAction = 0;
    int Cost = 0;
    float Speed = 0;
    float CoolTime = 0;
    int AtkRange = 0;
    int DefaultHp = 0;
    int DefaultAtk = 0;
    float DefaultDef = 0;
    float UpHp = 0;
    float UpAtk = 0;
    int RareRate = 0;

    // Derived from the player's progress or the enemy level.
    int level = 0;
    int hp = 0;
    int atk = 0;
    float def = 0;
    float kisoSpeed = 0;
    int nextNeedCost = 0;
    int amariCost = 0;
    std::shared_ptr<eng::Sprite> characterSprite;
    std::vector<int> gatyaGroupList;

    static std::span<const MasterColumn<CharacterMaster>> Columns();
    void SetField(std::string_view key, std::string_view value) override;

    // Parses GatyaGroup ("1_3") into gatyaGroupList; throws std::invalid_argument when a
    // piece is not a number.
    void DataInit();
    // Level, attack and speed from the player's save record.
    void StatusInit();
    void StatusInit(const SaveData& save);
    void EnemyStatusInit(int createLevel);
    int CalcLevel(int amount);
    float CalcExpRate() const;
    const std::shared_ptr<eng::Sprite>& GetCharacterSprite();
    std::string GetLevelText() const;
    std::string GetNextExpText() const;
    bool CheckLevelUpEnable() const;
    bool CheckLevelUpEnable(const SaveData& save) const;
    // A fresh row with the table values only (no English name, no derived values).
    std::shared_ptr<CharacterMaster> CopyCSVData() const;
};
