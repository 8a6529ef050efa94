/*
 * Reads a script line by line and turns each line into pointer, key or text input, frames to run,
 * or a check on the node tree. RunFile hands the whole text to RunText, which passes each line to
 * RunLine; that splits it into words and picks the action by verb and word count. Actions drive
 * the app by running its frames themselves, so when one returns, its input has been through at
 * least one frame. A failure is stored in error_ and travels up as false, which ends the script at
 * that line.
 */
#include "engine/ScriptRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/App.h"
#include "engine/Key.h"
#include "engine/NodePath.h"
#include "engine/Text.h"
#include "engine/TextInput.h"

namespace eng {

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The words from index `from` on, joined by single spaces.
std::string Rest(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

// A wait longer than a day or more frames than a day holds is a mistake, not a test.
constexpr float kMaxWaitSeconds = 24 * 60 * 60;
constexpr long kMaxFrames = 36L * 24 * 60 * 60;

// Finite, non-negative and at most `max`: "inf", "nan" and "1e12" are refused.
bool ParseFloat(const std::string& s, float max, float& out) {
    // The parse must end at the last character, so "12x" is refused rather than read as 12.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= max;
}

Vec2 CenterOf(const Node& node) { return node.WorldRect().Center(); }
}  // namespace

// The app may have run frames already; the limit counts from this one.
ScriptRunner::ScriptRunner(App& app) : app_(app), firstFrame_(static_cast<long>(app.clock.frameCount)) {}

// Asked before the frames run, so a refused line runs none. With a limit of 600 and 580 frames
// used, a wait worth 30 more gives 610 and fails. A negative limit means no limit.
bool ScriptRunner::WithinLimit(double moreFrames) {
    const double used = static_cast<double>(static_cast<long>(app_.clock.frameCount) - firstFrame_);
    if (frameLimit_ < 0 || used + moreFrames <= static_cast<double>(frameLimit_)) return true;
    return Fail("the script would run past its limit of " + std::to_string(frameLimit_) + " frames");
}

bool ScriptRunner::Fail(const std::string& message) {
    error_ = message;
    return false;
}

Node* ScriptRunner::Require(const std::string& path, bool activeOnly) {
    Node* node = FindNodeByPathSuffix(app_.Root(), path, activeOnly);
    if (!node) Fail("no node matches " + path);
    return node;
}

bool ScriptRunner::Tap(const std::string& path) {
    Node* node = Require(path, true);
    if (!node) return false;
    Vec2 p = CenterOf(*node);
    // Press and release get a frame each, so the app sees the pointer down for one whole frame
    // before it goes up.
    app_.input->PointerDown(p);
    app_.Frame();
    app_.input->PointerUp(p);
    app_.Frame();
    return true;
}

bool ScriptRunner::Drag(const std::string& from, const std::string& to) {
    Node* source = Require(from, true);
    if (!source) return false;
    Vec2 a = CenterOf(*source);
    app_.input->PointerDown(a);
    app_.Frame();
    constexpr int kSteps = 8;
    // The pointer moves by eighths along the line from the fixed start to the target's present
    // centre: step 4 is halfway, step 8 is on it. The release gets a frame of its own after the
    // last move.
    for (int i = 1; i <= kSteps; ++i) {
        // The target may move or appear while dragging; look it up each step.
        Node* target = Require(to, true);
        if (!target) {
            // Let go where the drag began, so a failed drag does not leave the pointer pressed.
            app_.input->PointerUp(a);
            return false;
        }
        Vec2 b = CenterOf(*target);
        app_.input->PointerMove(a + (b - a) * (static_cast<float>(i) / kSteps));
        app_.Frame();
        if (i == kSteps) {
            app_.input->PointerUp(b);
            app_.Frame();
        }
    }
    return true;
}

bool ScriptRunner::Type(const std::string& path, const std::string& text) {
    auto* field = dynamic_cast<TextInput*>(Require(path, true));
    if (!field) return error_.empty() ? Fail(path + " is not a text input") : false;
    field->Focus();
    field->SetValue(text);
    // Editing ends before the frame runs, so that frame already works with the finished text.
    field->EndEdit();
    app_.Frame();
    return true;
}

bool ScriptRunner::PressKey(const std::string& name) {
    const std::optional<Key> key = KeyFromName(name);
    if (!key) return Fail("no key named " + name);
    app_.input->KeyDown(*key);
    app_.Frame();
    return true;
}

void ScriptRunner::Wait(float seconds) {
    // Frames run as fast as they can, but web answers arrive in real time: while a request is
    // in flight each frame also takes its real length, so a wait means the same with a server.
    const double end = app_.clock.unscaledTime + seconds - 1e-6;
    // The end lies a microsecond early, so that frame times adding up to a hair under the wanted
    // length do not cost one more frame.
    while (app_.clock.unscaledTime < end) {
        // Sampled before the frame, so a request that finishes during it still makes this frame
        // take its real length.
        const bool networkBusy = app_.http.Pending() > 0;
        app_.Frame();
        if (networkBusy) std::this_thread::sleep_for(std::chrono::duration<float>(app_.clock.unscaledDeltaTime));
    }
}

bool ScriptRunner::RunLine(const std::string& line) {
    auto w = Words(line);
    // Words never yields an empty word, so the first character exists.
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& verb = w[0];
    // A known verb with the wrong number of words matches no branch and ends at "cannot read"
    // below. `type` with a path alone is accepted and sets an empty text.
    if (verb == "tap" && w.size() == 2) return Tap(w[1]);
    if (verb == "drag" && w.size() == 3) return Drag(w[1], w[2]);
    if (verb == "type" && w.size() >= 2) return Type(w[1], Rest(w, 2));
    if (verb == "key" && w.size() == 2) return PressKey(w[1]);
    if (verb == "wait" && w.size() == 2) {
        float seconds = 0;
        if (!ParseFloat(w[1], kMaxWaitSeconds, seconds)) return Fail("wait needs seconds from 0 to 86400: " + w[1]);
        const float frame = app_.clock.TargetFrameTime();
        // Seconds become frames at the target rate: 2 seconds at 1/60 second a frame is 120. A
        // frame time of zero gives no estimate, so only the frames already used are checked.
        if (!WithinLimit(frame > 0 ? seconds / frame : 0)) return false;
        Wait(seconds);
        return true;
    }
    if (verb == "frames" && w.size() == 2) {
        float n = 0;
        // A float holds whole numbers exactly up to 16777216, well above kMaxFrames, so no allowed
        // count is rounded. The cast below drops a fraction: "frames 2.7" runs 2.
        if (!ParseFloat(w[1], static_cast<float>(kMaxFrames), n)) {
            return Fail("frames needs a count from 0 to " + std::to_string(kMaxFrames) + ": " + w[1]);
        }
        if (!WithinLimit(n)) return false;
        app_.RunFrames(static_cast<int>(n));
        return true;
    }
    if (verb == "echo") {
        // Flushed at once, so whoever watches the run sees how far it got even if it dies.
        std::printf("%s\n", Rest(w, 1).c_str());
        std::fflush(stdout);
        return true;
    }
    if (verb == "screenshot" && w.size() == 2) {
        return app_.Screenshot(w[1]) ? true : Fail("could not write " + w[1]);
    }
    if (verb == "expect" && w.size() == 3 && (w[2] == "visible" || w[2] == "hidden")) {
        bool wantVisible = w[2] == "visible";
        // The search is limited to active nodes only for `visible`; for `hidden` it must be able
        // to find an inactive one.
        Node* node = FindNodeByPathSuffix(app_.Root(), w[1], wantVisible);
        if (!node) return Fail("no node matches " + w[1]);
        if (node->ActiveInHierarchy() != wantVisible) return Fail(w[1] + " is not " + w[2]);
        return true;
    }
    if (verb == "expect" && w.size() >= 3 && w[2] == "text") {
        Node* node = Require(w[1], false);
        if (!node) return false;
        auto* label = dynamic_cast<Text*>(node);
        // The path may name the label itself or a node that holds one, such as a button with a
        // descendant called "Text".
        if (!label) label = dynamic_cast<Text*>(node->FindDescendant("Text"));
        if (!label) return Fail(w[1] + " has no text label");
        // With no words after `text` this is empty, so the line checks that the label shows
        // nothing.
        std::string want = Rest(w, 3);
        if (label->text != want) return Fail(w[1] + " shows \"" + label->text + "\", not \"" + want + "\"");
        return true;
    }
    return Fail("cannot read: " + line);
}

bool ScriptRunner::RunText(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Keeps the carriage return of a Windows line ending out of the "cannot read" message.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!RunLine(line)) {
            // Puts the place in front of the reason, as in "script:3: no node matches Menu/Play".
            // Skipped lines count too, so the number matches the text.
            error_ = source + ":" + std::to_string(number) + ": " + error_;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::RunFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) return Fail("cannot open " + file);
    // The file is read whole before the first action, so changing it during the run has no effect
    // on that run.
    std::ostringstream text;
    text << in.rdbuf();
    return RunText(text.str(), file);
}

}  // namespace eng
