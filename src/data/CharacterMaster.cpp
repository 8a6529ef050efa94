/*
 * Turns character table rows into the numbers used in play. Text values arrive through SetField,
 * and DataInit then splits the group list. StatusInit derives a player's level, attack and speed
 * from the save record, while EnemyStatusInit derives an enemy's from a given level alone.
 * CalcLevel also leaves the cost figures that CalcExpRate, GetNextExpText and CheckLevelUpEnable
 * read, so it must run before them.
 */
#include "data/CharacterMaster.h"

#include <algorithm>
#include <array>

#include "data/SaveData.h"
#include "engine/App.h"

namespace {

using Column = MasterColumn<CharacterMaster>;
// The order matters: DataChecker compares the file's header with these names one by one. It leaves
// out characterSprite, which has no field to fill.
const std::array kColumns{
    Column{"SaveNumber", &CharacterMaster::SaveNumber},
    Column{"Not", &CharacterMaster::Not},
    Column{"CharacterNumber", &CharacterMaster::CharacterNumber},
    Column{"Attribute", &CharacterMaster::Attribute},
    Column{"GatyaGroup", &CharacterMaster::GatyaGroup},
    Column{"ImagePass", &CharacterMaster::ImagePass},
    Column{"CharacterName", &CharacterMaster::CharacterName},
    Column{"CharacterName_en", &CharacterMaster::CharacterName_en},
    Column{"ActiveAction", &CharacterMaster::ActiveAction},
    Column{"Cost", &CharacterMaster::Cost},
    Column{"Speed", &CharacterMaster::Speed},
    Column{"CoolTime", &CharacterMaster::CoolTime},
    Column{"AtkRange", &CharacterMaster::AtkRange},
    Column{"DefaultHp", &CharacterMaster::DefaultHp},
    Column{"DefaultAtk", &CharacterMaster::DefaultAtk},
    Column{"DefaultDef", &CharacterMaster::DefaultDef},
    Column{"UpHp", &CharacterMaster::UpHp},
    Column{"UpAtk", &CharacterMaster::UpAtk},
    Column{"RareRate", &CharacterMaster::RareRate},
    Column{"characterSprite", nullptr},
};

constexpr int kMaxExp = 2000000000;

// Float products truncated towards zero, in single precision like the rest of the curve.
int Truncate(float value) { return static_cast<int>(value); }

}  // namespace

std::span<const MasterColumn<CharacterMaster>> CharacterMaster::Columns() { return kColumns; }

void CharacterMaster::SetField(std::string_view key, std::string_view value) {
    SetColumnField<CharacterMaster>(*this, kColumns, key, value);
}

// Clears the list first, so a repeated call does not add the groups twice. "1_3" gives 1 and 3; a
// text without '_' is parsed as one piece.
void CharacterMaster::DataInit() {
    gatyaGroupList.clear();
    std::string_view groups = GatyaGroup;
    for (size_t start = 0;;) {
        const size_t end = groups.find('_', start);
        // On the last piece end is npos, and substr cuts the oversized length at the end of the
        // text.
        gatyaGroupList.push_back(ParseInt(groups.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void CharacterMaster::StatusInit() { StatusInit(SaveData::Instance()); }

void CharacterMaster::StatusInit(const SaveData& save) {
    const CharacterSaveData& own = save.characterSaveDataList.at(SaveNumber).value();
    level = CalcLevel(own.exp);
    // The flat bonus goes in before the duplicates' percentage, so it is scaled too. DefaultAtk
    // 100, UpAtk 2.5, level 3 and power level 2 give 100 + 7 + 20 = 127; plusAmount 50 then makes
    // it 190.
    atk = DefaultAtk + Truncate(UpAtk * static_cast<float>(level)) + 10 * save.kisoAtkPowerLevel;
    kisoSpeed = (Speed + 0.1f * static_cast<float>(save.kisoSpeedLevel)) *
                (0.01f * static_cast<float>(save.kisoSpeedPercent) + 1.0f);
    atk = Truncate((static_cast<float>(own.plusAmount) / 100.0f + 1.0f) * static_cast<float>(atk));
}

void CharacterMaster::EnemyStatusInit(int createLevel) {
    level = createLevel;
    hp = DefaultHp + Truncate(UpHp * static_cast<float>(createLevel));
    atk = DefaultAtk + Truncate(UpAtk * static_cast<float>(createLevel));
    def = DefaultDef;
    kisoSpeed = Speed;
}

// Walks up the levels, adding each level's cost to the total needed. At RareRate 0 the first step
// costs 30 and the next 31, so 45 experience is level 2 with 61 - 45 = 16 still missing.
int CharacterMaster::CalcLevel(int amount) {
    int cost = LEVELUP_COST + 5 * RareRate;
    nextNeedCost = cost;
    amariCost = 0;
    int64_t threshold = cost;
    const int64_t exp = std::clamp(amount, 0, kMaxExp);
    int result = 1;
    while (threshold <= exp && result < MAX_LEVEL) {
        cost = Truncate((static_cast<float>(RareRate) * 0.01f + 1.05f) * static_cast<float>(cost));
        nextNeedCost = cost;
        ++result;
        threshold += cost;
    }
    if (result < MAX_LEVEL) {
        amariCost = static_cast<int>(threshold - exp);
    } else {
        // At the top level -1 marks that there is no next step; the text and the level-up test
        // check for it.
        nextNeedCost = -1;
        amariCost = -1;
    }
    return result;
}

// With 16 of 31 missing the bar stands at about 0.48. At the top level both figures are -1, which
// gives 0.
float CharacterMaster::CalcExpRate() const {
    return 1.0f - static_cast<float>(amariCost) / static_cast<float>(nextNeedCost);
}

const std::shared_ptr<eng::Sprite>& CharacterMaster::GetCharacterSprite() {
    // A missing picture is not cached, so it is looked up again next time.
    if (!characterSprite) characterSprite = eng::App::Get().resources.LoadSprite("CharacterImage/" + ImagePass);
    return characterSprite;
}

std::string CharacterMaster::GetLevelText() const { return "Lv." + std::to_string(level); }

std::string CharacterMaster::GetNextExpText() const { return nextNeedCost < 0 ? "---" : std::to_string(nextNeedCost); }

bool CharacterMaster::CheckLevelUpEnable() const { return CheckLevelUpEnable(SaveData::Instance()); }

bool CharacterMaster::CheckLevelUpEnable(const SaveData& save) const {
    // Without the first test the -1 of the top level would count as affordable.
    return nextNeedCost >= 0 && save.expMeet >= nextNeedCost;
}

// Fields are copied by hand, so a new column reaches the enemies only once it is added here.
std::shared_ptr<CharacterMaster> CharacterMaster::CopyCSVData() const {
    auto copy = std::make_shared<CharacterMaster>();
    copy->SaveNumber = SaveNumber;
    copy->CharacterNumber = CharacterNumber;
    copy->Attribute = Attribute;
    copy->GatyaGroup = GatyaGroup;
    copy->ImagePass = ImagePass;
    copy->CharacterName = CharacterName;
    copy->ActiveAction = ActiveAction;
    copy->Cost = Cost;
    copy->Speed = Speed;
    copy->CoolTime = CoolTime;
    copy->AtkRange = AtkRange;
    copy->DefaultHp = DefaultHp;
    copy->DefaultAtk = DefaultAtk;
    copy->DefaultDef = DefaultDef;
    copy->UpHp = UpHp;
    copy->UpAtk = UpAtk;
    copy->RareRate = RareRate;
    return copy;
}
