#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/ServerRankingData.h"
#include "engine/Http.h"
#include "engine/Node.h"

// The client of the game's web server: profile upload, take-over upload, download and
// completion notice, ranking and server time. Each operation starts a request routine on the
// client and reports a status to its handler on the frame thread. The client lives for the
// whole process; a second copy removes itself.
class BackendMaster : public eng::Node {
public:
    using Handler = std::function<void(int)>;

    // Status codes handed to the handlers.
    static constexpr int kFailed = 0;  // network failure, or an answer without the expected form
    static constexpr int kNoData = 1;  // take-over download: no record for that id and password
    static constexpr int kDone = 2;
    static constexpr int VERSION_CODE = 0;

    static inline const std::string newmydata_postURL = "/Kalvento/UserData/newmydata_post.php";
    static inline const std::string mydata_postURL = "/Kalvento/UserData/mydata_post.php";
    static inline const std::string time_getURL = "/Kalvento/UserData/timeget.php";
    static inline const std::string ranking_getURL = "/Kalvento/UserData/ranking_get.php";
    static inline const std::string sendSaveDataURL = "/Kalvento/TakeOverData/savedata_post.php";
    static inline const std::string getSaveDataURL = "/Kalvento/TakeOverData/savedata_get.php";
    static inline const std::string sendSavedDataURL = "/Kalvento/TakeOverData/saveddata_post.php";

    BackendMaster();

    // Adds the client to a scene: the first one stays for the life of the process, later ones
    // remove themselves at once.
    static void Install(eng::Node& scene);
    static eng::Ref<BackendMaster> s_BackEndMaster;

    std::optional<std::vector<ServerRankingData>> rankingList;

    void SendMyData(Handler handler);
    void SendSaveData(Handler handler);
    void SendSavedData();
    void GetSaveData(Handler handler, std::string pass, std::string userid);
    void GetRankingData(Handler handler);
    void GetTimeData(Handler handler);

    eng::Routine SendMyDataCoroutine(Handler handler);
    eng::Routine SendSaveDataCoroutine(Handler handler);
    eng::Routine SendSavedDataCoroutine();
    eng::Routine GetSaveDataCoroutine(Handler handler, std::string pass, std::string userid);
    eng::Routine GetRankingDataCoroutine(Handler handler);
    eng::Routine GetTimeDataCoroutine(Handler handler);

    // The server's base address: the --server option, else the settings; no trailing slash.
    static std::string BaseAddress();
    // Whether an upload's answer says the server took it: a 2xx status whose body is the JSON
    // object {"result":"ok"}. Anything else (an error page, a refusal, a proxy's 200 page)
    // counts as a failure, so no code or registration is ever shown for data the server lacks.
    static bool IsAccepted(const eng::HttpResponse& answer);
    // Whether a profile upload was refused because another key owns the profile. The game takes
    // that as done: the server will refuse every later copy too.
    static bool IsRefusedAsNotTheOwner(const eng::HttpResponse& answer);
    // The ranking query: with the player's id and key once it has both, so that its own row
    // comes back under its id.
    static eng::HttpFields RankingQuery();
    // The status of a take-over download answer; stores the record on success.
    static int HandleSaveDataAnswer(const std::string& body);
    // The ranking of an answer, or none when it has not the expected form. A row whose deck
    // text is damaged keeps its place with an empty deck.
    static std::optional<std::vector<ServerRankingData>> ParseRanking(const std::string& body);
    // The server time of an answer (an empty body reads as 0), or none when it is no number.
    static std::optional<int> ParseTime(const std::string& body);

private:
    static void Report(const Handler& handler, int status);
};
