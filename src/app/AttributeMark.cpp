#include "app/AttributeMark.h"

#include <optional>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {
// Bullets and HP bars ask on every draw, so the store is read once: only SetShown writes the
// key. The cache belongs to one app (its root node's life), so a later app on another store
// never sees it.
struct ShownCache {
    eng::Ref<eng::Node> root;
    const eng::Prefs* prefs = nullptr;
    bool shown = false;

    bool Fresh(eng::App& app) const { return root.get() == &app.Root() && prefs == app.prefs.get(); }
};
ShownCache cache;

void Refresh(eng::App& app) {
    const bool shown = app.prefs && app.prefs->Get(AttributeMark::kPrefsKey) == "1";
    cache = {&app.Root(), app.prefs.get(), shown};
}
}  // namespace

bool AttributeMark::Shown() {
    eng::App& app = eng::App::Get();
    if (!cache.Fresh(app)) Refresh(app);
    return cache.shown;
}

void AttributeMark::SetShown(bool shown) {
    eng::App& app = eng::App::Get();
    if (!app.prefs) return;
    app.prefs->Set(kPrefsKey, shown ? "1" : "0");
    app.prefs->Flush();
    Refresh(app);
}

std::string AttributeMark::PicturePath(int attribute) {
    if (attribute < 0 || attribute >= kAttributes) return {};
    return "UI/mark_attr" + std::to_string(attribute);
}

void AttributeMark::Draw(eng::Renderer& renderer, int attribute, eng::Rect at, float alpha) {
    if (!Shown()) return;
    const std::string path = PicturePath(attribute);
    if (path.empty()) return;
    if (auto sprite = eng::App::Get().resources.LoadSprite(path)) {
        renderer.DrawSprite(*sprite, {at, eng::Color::White().WithAlpha(alpha)});
    }
}
