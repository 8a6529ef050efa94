/*
 * Builds the form fields and save records that the tests send through HttpClient. Fields is a
 * vector, so pairs go out in the order written here, and values stay unescaped until
 * HttpClient::Encode. Upload passes its record through DoubleBackslashes, while the tests compare
 * the answer with the undoubled record. Equal arguments give equal bytes, so a test can call
 * SaveRecord again for the expected value.
 */
#include "support/GameRequests.h"

namespace game {

std::string FirstDeck() {
    // Each slot is three numbers with a comma after each: 10 slots make 30 numbers, and the text
    // ends in a comma.
    std::string deck = "0,1,0,";
    for (int i = 0; i < 9; ++i) deck += "-1,0,-1,";
    return deck;
}

Fields Profile(const std::string& uid, const std::string& name, int rank, const std::string& deck) {
    return {{"uid", uid},       {"name", name},    {"rank", std::to_string(rank)},
            {"gold", "1200"},   {"crystal", "35"}, {"expmeet", "480"},
            {"language", "22"}, {"version", "0"},  {"deckdata", deck}};
}

Fields KeyedProfile(const std::string& uid, const std::string& name, int rank, const std::string& key) {
    Fields fields = Profile(uid, name, rank);
    fields.emplace_back("key", key);
    return fields;
}

Fields RankingQuery() { return {{"version", "0"}, {"lang", "22"}}; }

Fields OwnRankingQuery(const std::string& uid, const std::string& key) {
    return {{"version", "0"}, {"lang", "22"}, {"uid", uid}, {"key", key}};
}

Fields Upload(const std::string& pass, const std::string& userId, const std::string& record) {
    return {{"pass", pass}, {"userid", userId}, {"savedata", DoubleBackslashes(record)}, {"version", "0"}};
}

Fields Download(const std::string& pass, const std::string& userId) {
    return {{"pass", pass}, {"userid", userId}, {"version", "0"}};
}

Fields Completion(const std::string& pass) { return {{"pass", pass}, {"complete", "1"}}; }

Fields Completion(const std::string& pass, const std::string& userId) {
    return {{"pass", pass}, {"complete", "1"}, {"userid", userId}};
}

std::string DoubleBackslashes(const std::string& record) {
    std::string doubled;
    for (char c : record) {
        doubled.push_back(c);
        if (c == '\\') doubled.push_back('\\');
    }
    return doubled;
}

// The names are pasted in unescaped, so they must already be valid inside a JSON string: a bare
// quote would end the value early.
std::string SaveRecord(const std::string& userName, const std::string& deckName) {
    std::string r = R"({"titleDouiBoolInt":true,"firstDataInitBool":true,"firstDataSendBool":true,)"
                    R"("isGetPresent10":false,"isReviewed":false,"bgmVolume":5,"seVolume":5,"gameTimeScale":2,)"
                    R"("isUserDataNeedSend":false,"userName":")" +
                    userName +
                    R"(","userId":"a1b2c3d4e5f6","userRank":12,"mugenRank":7,"gold":1200,"crystal":35,)"
                    R"("expMeet":480,"kisoAtkLevel":1,"kisoAtkPowerLevel":0,"kisoSpeedPercent":0,)"
                    R"("kisoSpeedLevel":0,"nowDeckNumber":0,"partySaveDataList":[)";
    for (int d = 0; d < 3; ++d) {
        // The comma goes before each element but the first. The std::string is needed because two
        // C string pointers cannot be added.
        r += std::string(d ? "," : "") + R"({"deckName":")" + deckName +
             R"(","deckList":[0,-1,-1,-1,-1,-1,-1,-1,-1,-1],)"
             R"("itemList":[-1,-1,-1,-1]})";
    }
    r += R"(],"deckRockList":[true,true,true,true,true,false,false,false,false,false],"characterSortNumber":0,)";
    r += R"("getItemList":[)";
    for (int i = 0; i < 100; ++i) r += std::string(i ? "," : "") + "0";
    r += R"(],"mapSaveDataList":[)";
    for (int m = 0; m < 100; ++m) {
        r += std::string(m ? "," : "") + R"({"isEnable":)" + (m < 2 ? "true" : "false") + R"(,"clearStageNumber":0})";
    }
    r += R"(],"characterSaveDataList":[)";
    for (int c = 0; c < 1000; ++c) {
        // exp is 7 times the index, so entry 999 holds 6993; entry 0 alone has plusAmount 0.
        r += std::string(c ? "," : "") + R"({"MAX_PLUSAMOUNT":100,"exp":)" + std::to_string(c * 7) +
             R"(,"plusAmount":)" + (c == 0 ? "0" : "-1") + R"(,"isShowedDiscPanel":false})";
    }
    r += R"(],"isTakeOvered":false,"password":"p4ss9z","isRestore":false})";
    return r;
}

std::string KeyedSaveRecord(const std::string& userName, const std::string& key) {
    std::string record = SaveRecord(userName, "d");
    // The record's last character is its closing brace, so the key lands inside the object, after
    // isRestore.
    record.insert(record.size() - 1, R"(,"key":")" + key + "\"");
    return record;
}

}  // namespace game
