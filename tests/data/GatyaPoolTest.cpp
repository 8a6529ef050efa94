/*
 * Checks how GatyaPool::Build sorts character rows into lists by rarity for one group, and when
 * GatyaPool::Refusal turns a group down. Rows are made in memory by Row, so no table file is read;
 * Numbers reduces a list to save numbers, which makes both membership and order comparable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CharacterMaster.h"
#include "data/GatyaPool.h"

namespace {

std::shared_ptr<CharacterMaster> Row(int saveNumber, int rareRate, std::vector<int> groups) {
    auto row = std::make_shared<CharacterMaster>();
    row->SaveNumber = saveNumber;
    row->RareRate = rareRate;
    row->gatyaGroupList = std::move(groups);
    return row;
}

std::vector<int> Numbers(const std::vector<std::shared_ptr<CharacterMaster>>& list) {
    std::vector<int> numbers;
    for (const auto& row : list) numbers.push_back(row->SaveNumber);
    return numbers;
}

TEST(GatyaPoolTest, MembersByRarityInTableOrder) {
    // Row 1 is only in group 2 and stays out. Row 5 names group 1 second and still counts. Row 6
    // is in the group, but its rarity 7 has no place in the five lists checked.
    const std::vector rows{Row(0, 2, {1}), Row(1, 0, {2}),    Row(2, 0, {1, 2}), Row(3, 4, {1}),
                           Row(4, 0, {1}), Row(5, 2, {3, 1}), Row(6, 7, {1})};
    const GatyaPool::Lists pool = GatyaPool::Build(rows, 1);
    EXPECT_EQ(Numbers(pool[0]), (std::vector<int>{2, 4}));
    EXPECT_TRUE(pool[1].empty());
    EXPECT_EQ(Numbers(pool[2]), (std::vector<int>{0, 5}));
    EXPECT_TRUE(pool[3].empty());
    EXPECT_EQ(Numbers(pool[4]), std::vector<int>{3});
}

TEST(GatyaPoolTest, AGroupIsRefusedBeforeADrawCouldFindNothing) {
    std::vector<std::shared_ptr<CharacterMaster>> rows;
    for (int rarity = 0; rarity < 4; ++rarity) rows.push_back(Row(rarity, rarity, {1}));
    // Built before the rarity 4 row is added, so this pool lacks that rarity while full has one
    // character of each.
    const GatyaPool::Lists noFiveStar = GatyaPool::Build(rows, 1);
    rows.push_back(Row(4, 4, {1}));
    const GatyaPool::Lists full = GatyaPool::Build(rows, 1);
    struct Case {
        int currency, value, amount;
        const GatyaPool::Lists* pool;
        const char* refusal;  // part of it; empty: the group draws
    };
    // The accepted price 0 and amount 10 sit right beside the refused -1 and 11, which pins the
    // limits.
    const Case cases[] = {
        {0, 100, 1, &full, ""},
        {1, 0, 10, &full, ""},
        {0, 100, 10, &noFiveStar, "no character of rarity 4"},
        {1, 50, 1, &noFiveStar, "no character of rarity 4"},
        {2, 0, 1, &noFiveStar, ""},  // another currency draws one star only
        {0, -1, 1, &full, "negative price -1"},
        {0, 100, 0, &full, "draws 0 per press"},
        {0, 100, 11, &full, "draws 11 per press"},
    };
    for (const Case& c : cases) {
        GatyaGroupSet group;
        group.groupNumber = 1;
        group.currencyNumber = c.currency;
        group.value = c.value;
        group.gatyaAmount = c.amount;
        const auto refusal = GatyaPool::Refusal(group, *c.pool);
        if (*c.refusal == '\0') {
            EXPECT_FALSE(refusal) << *refusal;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(refusal) << c.refusal;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
}

}  // namespace
