#include "engine/App.h"

#include <chrono>
#include <stdexcept>

#include "engine/Audio.h"

namespace eng {

App* App::current_ = nullptr;

namespace {
uint64_t SeedFrom(uint64_t seed) {
    if (seed != 0) return seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

App::App(GameInfo game, AppOptions options, std::unique_ptr<Platform> platform)
    : resources(options.assetsDir),
      random(SeedFrom(options.seed)),
      game_(std::move(game)),
      options_(std::move(options)),
      platform_(std::move(platform)),
      root_(std::make_unique<Node>("")) {
    if (current_) throw std::logic_error("only one App may exist at a time");
    current_ = this;
    system.SetLanguageOverride(options_.language);
    system.SetVersion(game_.version);
    system.SetScreenSize(platform_->ScreenSize());
    http.options.caFile = options_.caFile;
    if (options_.prefsPath.empty()) options_.prefsPath = Prefs::DefaultPath(game_.folderName);
    prefs = std::make_unique<Prefs>(options_.prefsPath, Prefs::Access::Exclusive);
    input = std::make_unique<Input>(*root_);
    scenes = std::make_unique<SceneManager>(*root_);
    window = std::make_unique<WindowMemory>(*platform_, *prefs, options_.rememberWindow);
    window->Restore(options_.windowSizeGiven);
    system.SetScreenSize(platform_->ScreenSize());
    input->unhandledKey = [this](Key key) {
        if (key == Key::F11) window->ToggleFullscreen();
    };
}

App::~App() {
    window->Store();
    // Routines die before the nodes they belong to, and both before the services they use.
    scenes->DiscardPrepared();
    for (const auto& child : root_->Children()) child->Destroy();
    DestroyQueued();
    root_.reset();
    current_ = nullptr;
}

App& App::Get() {
    if (!current_) throw std::logic_error("no App is running");
    return *current_;
}

bool App::Exists() { return current_ != nullptr; }

Audio& App::GetAudio() { return platform_->GetAudio(); }

bool App::ReopenPrefs() {
    // The old store lets go of the file (and its lock) before the new one asks for it.
    prefs.reset();
    prefs = std::make_unique<Prefs>(options_.prefsPath, Prefs::Access::Exclusive);
    return prefs->IsOpen();
}

void App::QueueDestroy(Node* node) { destroyQueue_.push_back(Ref<Node>(node)); }

bool App::Frame() {
    clock.BeginFrame(platform_->PaceFrame(clock.TargetFrameTime()));
    system.SetScreenSize(platform_->ScreenSize());
    if (!platform_->PollEvents(*input)) quit_ = true;
    window->Track(clock.unscaledDeltaTime);
    http.Poll();
    // A scene built ahead has its first drawing made ready, a part a frame.
    if (const Node* ahead = scenes->NextToWarm()) platform_->Prewarm(*ahead);
    UpdateTree(*root_);
    routines.ResumeReady(clock.frameCount, clock.deltaTime, clock.unscaledDeltaTime);
    GetAudio().Advance(clock.unscaledDeltaTime);
    DestroyQueued();
    if (scenes->ApplyPending()) DestroyQueued();
    platform_->SetTextInput(input->Focus() != nullptr);
    platform_->Present(*root_);
    return !quit_;
}

namespace {
constexpr size_t kPrefetchAhead = 4;

// Starts and updates one node; false when the walk must not go below it.
bool UpdateSelf(Node& node) {
    if (!node.StartForUpdate()) return false;
    if (!node.UpdateIdle()) node.Update();
    return true;
}

// An idle subtree is passed by unvisited: every node in it is started and has nothing to do.
bool WalkBelow(const Node& node) { return node.BusyBelow() && !node.UpdatesChildren(); }
}  // namespace

void App::UpdateTree(Node& node) {
    if (UpdateSelf(node) && WalkBelow(node)) UpdateChildren(node);
}

void App::UpdateChildren(Node& node) {
    // A snapshot: children added during the walk update from the next frame on, and a child
    // destroyed during it stays allocated until the end of the frame. The snapshots of the
    // whole walk share one stack, so a frame allocates nothing here.
    const size_t first = updateStack_.size();
    for (const auto& child : node.Children()) updateStack_.push_back(child.get());
    const size_t last = updateStack_.size();
    for (size_t i = first; i < last; ++i) {
        // Nodes lie scattered on the heap: ask for the next ones while this one updates.
        if (i + kPrefetchAhead < last) __builtin_prefetch(updateStack_[i + kPrefetchAhead]);
        Node* child = updateStack_[i];
        if (child->Parent() != &node || (child->UpdateIdle() && !child->BusyBelow())) continue;
        if (UpdateSelf(*child) && WalkBelow(*child)) UpdateChildren(*child);
    }
    updateStack_.resize(first);
}

void App::DestroyQueued() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Node>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Node* node = ref.get();
            if (!node) continue;
            // Kill every routine of the subtree and destroy their frames while the nodes live.
            std::vector<Node*> stack{node};
            while (!stack.empty()) {
                Node* n = stack.back();
                stack.pop_back();
                n->StopAllRoutines();
                n->OnDestroy();
                for (const auto& c : n->Children()) stack.push_back(c.get());
            }
        }
        routines.Sweep();
        for (auto& ref : queue) {
            Node* node = ref.get();
            if (!node) continue;
            // Detach, then delete: the parent's child list never holds a dying node.
            node->Detach().reset();
        }
    }
}

int App::Run() {
    while (Frame()) {
    }
    return 0;
}

void App::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) Frame();
}

void App::RunSeconds(float unscaledSeconds) {
    double end = clock.unscaledTime + unscaledSeconds - 1e-6;
    while (clock.unscaledTime < end && !quit_) Frame();
}

bool App::Screenshot(const std::string& file) { return platform_->Screenshot(*root_, file); }

}  // namespace eng
