#pragma once

#include <string>
#include <vector>

namespace eng {

class App;
class Node;

// Replays a session from a plain text file, one action a line (blank lines and # comments
// are skipped):
//   tap PATH                 press and release on the node (a click)
//   drag PATH PATH           drag from the first node and drop on the second
//   type PATH TEXT...        replace the text of an input node and end editing
//   key NAME                 press a key (Space, Tab, Esc, Enter, Left, F1, F11, ?, 1, ...)
//   wait SECONDS             run frames for that much unscaled time (0..86400)
//   frames N                 run N frames (0..3110400)
//   screenshot FILE          render the current frame to a PNG
//   echo TEXT...             print TEXT on standard output at once (progress marks)
//   expect PATH visible      (or hidden) the node's active-in-hierarchy state
//   expect PATH text TEXT... the node's label shows exactly TEXT
// PATH is node names joined by "/": the last names the node, each earlier one an ancestor
// above the next (a chain, not necessarily direct parents).
class ScriptRunner {
public:
    explicit ScriptRunner(App& app);

    // Refuses a `wait` or `frames` line that would take the script past this many frames in
    // all (by default there is no limit beyond each line's own).
    void LimitFrames(long frames) { frameLimit_ = frames; }

    // Runs every line; false on the first failure, with Error() naming the line.
    bool RunFile(const std::string& file);
    bool RunText(const std::string& text, const std::string& source = "script");
    bool RunLine(const std::string& line);
    const std::string& Error() const { return error_; }

    // The actions, also used directly by tests.
    bool Tap(const std::string& path);
    bool Drag(const std::string& from, const std::string& to);
    bool Type(const std::string& path, const std::string& text);
    bool PressKey(const std::string& name);

    // Runs frames for that much unscaled time (the `wait` verb).
    void Wait(float seconds);

private:
    Node* Require(const std::string& path, bool activeOnly);
    bool Fail(const std::string& message);
    bool WithinLimit(double moreFrames);

    App& app_;
    std::string error_;
    long frameLimit_ = -1;
    long firstFrame_ = 0;
};

}  // namespace eng
