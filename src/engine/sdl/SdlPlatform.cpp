#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/sdl/MixerAudio.h"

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

[[noreturn]] void Fail(const std::string& what) {
    std::string message = what + ": " + SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(message);
}

}  // namespace

SdlPlatform::SdlPlatform(Vec2 size, const GameInfo& game)
    : fonts_(std::make_shared<FontSet>(game.fontVariable)), screenshots_(fonts_) {
    if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("the window's size must be positive");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start the video system");
    Vec2 fitted = FitToDesktop(size);
    window_ = SDL_CreateWindow(game.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(fitted.x)), static_cast<int>(std::lround(fitted.y)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) Fail("cannot open a window");
    // Frames are paced by PaceFrame, not by vsync; without a GPU the software renderer serves.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        SDL_DestroyWindow(window_);
        Fail("cannot create a renderer");
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *fonts_);
    redraw_ = std::make_unique<RedrawGate>(*renderer_);
    audio_ = MixerAudio::OpenOrSilent();
    // SDL starts with text input on, which would open the IME over the game.
    SDL_StopTextInput();
    RefreshScreenSize();
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    redraw_.reset();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlPlatform::RefreshScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    screenSize_ = {static_cast<float>(w), static_cast<float>(h)};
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
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreenSize();
                // Whatever the window shows may be gone: draw the next frame in any case.
                redraw_->Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                redraw_->Invalidate();
                break;
            default:
                break;
        }
    }
    return running;
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    if (!textInput_ || composing_) return;
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            input.Backspace();
            break;  // held down, it repeats
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!key.repeat) input.Submit();
            break;
        default:
            break;
    }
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
    if (!redraw_->NeedsRedraw(root)) return;
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_RenderClear(sdlRenderer_);
    renderer_->Play(redraw_->Frame());
    SDL_RenderPresent(sdlRenderer_);
    redraw_->Drawn();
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
