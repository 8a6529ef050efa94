/*
 * Builds each response as a plain value, with most going through Json, which sets status 200 and
 * the content type. Refusal and Null overwrite that status afterwards, and Throttled adds a header
 * on top of either. Reasons, passwords and save records pass through JsonText::AppendString, while
 * the fixed parts are appended as they stand.
 */
#include "Answers.h"

#include "JsonText.h"
#include "StoreRecords.h"

namespace fuwarin::server {

HttpResponse Answers::Json(std::string body) {
    return {200, "application/json; charset=utf-8", std::move(body), {}, {}};
}

HttpResponse Answers::Ok() { return Json(R"({"result":"ok"})"); }

HttpResponse Answers::Refusal(int status, std::string_view reason) {
    std::string body = R"({"error":)";
    JsonText::AppendString(body, reason);
    body.push_back('}');
    HttpResponse response = Json(std::move(body));
    response.status = status;
    return response;
}

HttpResponse Answers::Null(int status) {
    HttpResponse response = Json("null");
    response.status = status;
    return response;
}

HttpResponse Answers::Throttled(bool withNull) {
    HttpResponse response = withNull ? Null(429) : Refusal(429, "too many failed attempts, try again later");
    response.headers.emplace_back("Retry-After", "600");
    return response;
}

HttpResponse Answers::NotOwner() { return Refusal(403, "this profile belongs to another device"); }

HttpResponse Answers::Text(std::string text) { return {200, "text/plain; charset=utf-8", std::move(text), {}, {}}; }

HttpResponse Answers::Download(std::string_view pass, const TakeOverRecord& record) {
    std::string body;
    // One reservation avoids repeated growth while a large save record is appended. The 64 spare
    // bytes cover the fixed text and the version.
    body.reserve(JsonText::EscapedSize(record.saveData) + pass.size() + 64);
    body.append(R"([{"pass":)");
    JsonText::AppendString(body, pass);
    body.append(R"(,"savedata":)");
    JsonText::AppendString(body, record.saveData);
    // The version goes out as a JSON string, so 12 becomes "12" in quotes.
    body.append(R"(,"version":")").append(std::to_string(record.version)).append(R"("}])");
    return Json(std::move(body));
}

}  // namespace fuwarin::server
