#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStats.h"
#include "engine/input/Input.h"
#include "engine/loop/FramePacer.h"
#include "engine/loop/Time.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

class SdlPlatform : public Platform {
 public:
  ~SdlPlatform() override {
    if (audioDevice_) {
      SDL_CloseAudioDevice(audioDevice_);
      AudioMixer::SetDeviceOpen(false, 0);
    }
    if (context_) {
      GraphicsDevice::ContextLost();
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
  }

  bool Open(const SdlOptions& o, std::string& why) {
    // Real screens only: SDL's off-screen and dummy drivers are no place to show a game. A
    // user who sets SDL_VIDEODRIVER explicitly gets what they asked for.
    AllocatorTuning::Apply();
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    fixedDt_ = o.fixedDt;
    touches_ = o.touches;
    noDisplay_ = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      why = SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!forced && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      why = std::string("only the '") + driver + "' video driver is available";
      return false;
    }
    noDisplay_ = false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
      why = SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (o.vsync) SDL_GL_SetSwapInterval(1);
    // A window larger than the driver can draw into would fail later, in the renderer, with a
    // less helpful message.
    int drawW = 0, drawH = 0;
    GLint maxSize = 0, maxBuffer = 0;
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxBuffer);
    if (maxBuffer > 0 && maxBuffer < maxSize) maxSize = maxBuffer;
    if (maxSize > 0 && (drawW > maxSize || drawH > maxSize)) {
      why = "the window's " + std::to_string(drawW) + "x" + std::to_string(drawH) +
            " pixels are more than this graphics driver draws (" + std::to_string(maxSize) + " a side)";
      return false;
    }
    GraphicsDevice::SetMsaaSamples(o.msaaSamples);
    GraphicsDevice::SetRendererName(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GraphicsDevice::ContextCreated();
    UpdateScreenSize();
    PresentSplash();
    SDL_StopTextInput();
    if (o.audio) OpenAudio();
    start_ = SDL_GetPerformanceCounter();
    pacer_.Reset();
    return true;
  }

  bool PumpEvents(World& world) override {
    // Text input follows the focus of text fields (on a phone this shows the keyboard).
    bool wantText = InputField::AnyFocused();
    if (wantText != textInput_) {
      wantText ? SDL_StartTextInput() : SDL_StopTextInput();
      textInput_ = wantText;
    }
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          keepRunning = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            UpdateScreenSize();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerDown(0, ToPixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::PointerUp(0, ToPixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(0, ToPixels(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
          Input::PointerDown(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          Input::PointerMove(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          Input::PointerUp(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger.x, e.tfinger.y));
          ReleaseFinger(e.tfinger.fingerId);
          break;
        case SDL_TEXTINPUT:
          Input::AddText(e.text.text);
          break;
        case SDL_KEYDOWN:
          // Text fields read editing keys from the typed text, as "\b" and "\n".
          if (e.key.keysym.sym == SDLK_BACKSPACE) Input::AddText("\b");
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::AddText("\n");
          break;
        default:
          break;
      }
    }
    // Scripted touches stamped up to the time of the frame about to run, after the real ones.
    if (touches_) touches_->Feed(NowSeconds());
    FeedTouchSource(NowSeconds());
    return keepRunning;
  }

  double NowSeconds() override { return fixedDt_ > 0.0 ? fixedNow_ : RealSeconds(); }

  double RealSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  void EndFrame() override {
    SDL_GL_SwapWindow(window_);
    fixedNow_ += fixedDt_;
    ProcessStats::FramePresented();
    // Pace to the target frame rate when one is set; vsync (where the display has it) caps the
    // rest. Pacing is about the real clock even when the frame clock is fixed.
    const double wait = pacer_.AfterFrame(RealSeconds(), Application::targetFrameRate());
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }

  bool IsHeadless() const override { return false; }
  bool noDisplay() const { return noDisplay_; }
  std::string Name() const override { return "sdl"; }

 private:
  // A plain first picture the moment the window exists: the scene's shaders compile after it.
  void PresentSplash() {
    const Color c = RenderSettings::skyHorizonColor;
    glViewport(0, 0, Screen::width(), Screen::height());
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    ProcessStats::FramePresented();
  }

  void UpdateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelScaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    pixelScaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    float dpi = 160.0f;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) dpi = ddpi;
    Screen::Set(w, h, dpi * pixelScaleX_);
  }

  // Window points, origin top-left -> drawable pixels, origin bottom-left.
  Vector2 ToPixels(int x, int y) const {
    return {static_cast<float>(x) * pixelScaleX_,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * pixelScaleY_};
  }
  Vector2 FingerPixels(float nx, float ny) const {
    return {nx * static_cast<float>(Screen::width()), (1.0f - ny) * static_cast<float>(Screen::height())};
  }
  // Finger 0 is the mouse; each touch gets the lowest free slot from 1 on, kept from its down to
  // its up. Some systems number touches afresh every time, so a slot is freed when its finger
  // lifts rather than remembered for ever.
  int FingerId(SDL_FingerID id) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
      if (fingers_[i] && *fingers_[i] == id) return static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
      if (!fingers_[i]) {
        fingers_[i] = id;
        return static_cast<int>(i) + 1;
      }
    }
    // Input tracks no more fingers than this; one more is ignored there (-1), and a driver that
    // never reports lifts cannot grow this table.
    if (fingers_.size() >= Input::kMaxTouches) return -1;
    fingers_.emplace_back(id);
    return static_cast<int>(fingers_.size());
  }
  void ReleaseFinger(SDL_FingerID id) {
    for (auto& f : fingers_)
      if (f && *f == id) f.reset();
  }

  void OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no audio: ") + SDL_GetError());
      return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int len) {
      AudioMixer::MixOutput(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
    };
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
      Log::Warning(std::string("no audio device: ") + SDL_GetError());
      return;
    }
    AudioMixer::SetDeviceOpen(true, have.freq);
    SDL_PauseAudioDevice(audioDevice_, 0);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_AudioDeviceID audioDevice_ = 0;
  Uint64 start_ = 0;
  FramePacer pacer_;
  float pixelScaleX_ = 1.0f, pixelScaleY_ = 1.0f;
  bool textInput_ = false;
  double fixedDt_ = 0.0;                              // seconds per frame; 0: the real clock
  double fixedNow_ = 0.0;                             // the fixed frame clock
  std::optional<TouchScript> touches_;                // --touches in a window
  bool noDisplay_ = false;                            // Open failed for want of a display, not for the window asked for
  std::vector<std::optional<SDL_FingerID>> fingers_;  // slot i is finger id i + 1
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options) {
  auto p = std::make_unique<SdlPlatform>();
  std::string why;
  if (!p->Open(options, why)) {
    if (p->noDisplay())
      Log::Error("no display to open a window on (" + why + "), try --headless");
    else
      Log::Error("cannot open a window of " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                 ": " + why);
    return nullptr;
  }
  return p;
}

}  // namespace engine
