#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/RendererChoice.h"

namespace eng {

namespace {

constexpr float kLongestFrame = 0.1f;     // a stall (a drag of the window, a debugger) is not game time
constexpr int kDecorationAllowance = 64;  // title bar and panels the usable area may not subtract

// The requested size, shrunk to the desktop with its aspect kept.
Vec2 FitToDesktop(Vec2 size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    float room = static_cast<float>(usable.h - kDecorationAllowance);
    float scale = std::min({1.0f, static_cast<float>(usable.w) / size.x, room / size.y});
    return scale > 0 ? size * scale : size;
}

// The game's keys; a key of none of them, or a press repeated by holding the key, is not passed on.
std::optional<Key> KeyOf(const SDL_Keysym& keysym) {
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    switch (keysym.sym) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        case SDLK_QUESTION:
            return Key::Question;
        case SDLK_SLASH:
            return shift ? std::optional<Key>(Key::Question) : std::nullopt;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_EQUALS:
            return shift ? std::optional<Key>(Key::Plus) : std::nullopt;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        default:
            break;
    }
    if (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9 && !shift) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keysym.sym - SDLK_0));
    }
    if (keysym.sym >= SDLK_KP_1 && keysym.sym <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (keysym.sym - SDLK_KP_1));
    }
    if (keysym.sym == SDLK_KP_0) return Key::Digit0;
    return std::nullopt;
}

[[noreturn]] void Fail(const std::string& what) {
    std::string message = what + ": " + SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(message);
}

}  // namespace

SdlPlatform::SdlPlatform(Vec2 size, const GameInfo& game)
    : fonts_(std::make_shared<FontSet>(game.fontVariable)), screenshots_(fonts_) {
#if defined(__GLIBC__)
    // Pictures' pixels are big blocks that come and go with the screens: a fixed threshold keeps
    // them mapped on their own, so each goes back to the system when freed instead of
    // fragmenting the heap (glibc otherwise raises the threshold after the first such free).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("the window's size must be positive");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start the video system");
    const bool software = RendererChoice::Choose(RendererChoice::Current()) == RendererChoice::Kind::Software;
    // Else the window's surface itself would be a GL texture, loading GL after all.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Vec2 fitted = FitToDesktop(size);
    window_ = SDL_CreateWindow(game.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(fitted.x)), static_cast<int>(std::lround(fitted.y)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) Fail("cannot open a window");
    // Some video drivers (Wayland's) give a window no surface of its own without GL.
    if (software && SDL_GetWindowSurface(window_) != nullptr) {
        software_ = std::make_unique<SoftwareWindow>(window_, fonts_);
    } else {
        if (software) Log::Warning(std::string("the window has no surface to draw on: ") + SDL_GetError());
        CreateAccelerated();
    }
    audio_ = MixerAudio::OpenOrSilent();
    // SDL starts with text input on, which would open the IME over the game.
    SDL_StopTextInput();
    RefreshScreenSize();
    TrackWindowedSize();
}

void SdlPlatform::CreateAccelerated() {
    // Frames are paced by PaceFrame, not by vsync; without GL SDL's software renderer serves.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        SDL_DestroyWindow(window_);
        Fail("cannot create a renderer");
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *fonts_);
    redraw_ = std::make_unique<RedrawGate>(*renderer_);
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    software_.reset();
    redraw_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlPlatform::RefreshScreenSize() {
    if (software_) {
        screenSize_ = software_->Size();
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    screenSize_ = {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPlatform::Invalidate() {
    if (software_) {
        software_->Invalidate();
    } else {
        redraw_->Invalidate();
    }
}

void SdlPlatform::TrackWindowedSize() {
    if (fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowedSize_ = {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPlatform::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshScreenSize();
    Invalidate();
}

void SdlPlatform::SetWindowSize(Vec2 size) {
    if (!(size.x > 0 && size.y > 0)) return;
    const Vec2 fitted = FitToDesktop(size);
    windowedSize_ = {std::round(fitted.x), std::round(fitted.y)};
    if (fullscreen_) return;  // the window takes it when it leaves fullscreen
    SDL_SetWindowSize(window_, static_cast<int>(windowedSize_.x), static_cast<int>(windowedSize_.y));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    RefreshScreenSize();
    Invalidate();
}

bool SdlPlatform::PollEvents(Input& input) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                float steps = event.wheel.preciseY;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                input.Scroll({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)}, steps);
                break;
            }
            case SDL_TEXTINPUT:
                composing_ = false;
                input.TextEntered(event.text.text);
                break;
            case SDL_TEXTEDITING:
                composing_ = event.edit.text[0] != '\0';
                input.TextEditing(event.edit.text);
                break;
            case SDL_KEYDOWN:
                HandleKey(event.key, input);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    RefreshScreenSize();
                    TrackWindowedSize();
                }
                // Whatever the window shows may be gone: draw the next frame in any case.
                Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                Invalidate();
                break;
            default:
                break;
        }
    }
    return running;
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    if (composing_) return;
    if (textInput_ && key.keysym.sym == SDLK_BACKSPACE) {
        input.Backspace();  // held down, it repeats
        return;
    }
    // A modified key is the desktop's (Alt+Tab, Ctrl+Q), not the game's.
    if (key.repeat || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return;
    if (const std::optional<Key> pressed = KeyOf(key.keysym)) input.KeyDown(*pressed);
}

float SdlPlatform::PaceFrame(float targetFrameTime) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrame_ == 0) {  // the first frame stands for one target frame
        lastFrame_ = now;
        deadline_ = now + static_cast<uint64_t>(targetFrameTime * frequency);
        return targetFrameTime;
    }
    if (targetFrameTime > 0) {
        // Sleep most of the way, then wait out the last couple of milliseconds, which a sleep
        // would overshoot.
        while (now < deadline_) {
            double left = static_cast<double>(deadline_ - now) / frequency;
            SDL_Delay(left > 0.003 ? static_cast<Uint32>((left - 0.002) * 1000) : 0);
            now = SDL_GetPerformanceCounter();
        }
        const auto step = static_cast<uint64_t>(targetFrameTime * frequency);
        // Deadlines follow each other so oversleeping does not drift; after a stall, start afresh.
        deadline_ = now - deadline_ > step ? now + step : deadline_ + step;
    }
    float elapsed = static_cast<float>(static_cast<double>(now - lastFrame_) / frequency);
    lastFrame_ = now;
    return std::min(elapsed, kLongestFrame);
}

void SdlPlatform::Present(const Node& root) {
    if (software_) {
        software_->Present(root);
        return;
    }
    if (!redraw_->NeedsRedraw(root)) {
        renderer_->Tick();
        return;
    }
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_RenderClear(sdlRenderer_);
    renderer_->Play(redraw_->Frame());
    SDL_RenderPresent(sdlRenderer_);
    redraw_->Drawn();
}

// Into the back buffer, which every frame clears before it draws and shows it.
void SdlPlatform::Prewarm(const Node& node) {
    if (software_) {
        software_->Prewarm(node);
        return;
    }
    DrawList list(*renderer_);
    list.RecordShown(node);
    renderer_->Play(list);
}

void SdlPlatform::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    composing_ = false;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlPlatform::Screenshot(const Node& root, const std::string& file) {
    return screenshots_.Save(root, screenSize_, file);
}

}  // namespace eng
