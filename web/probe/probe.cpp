// The web toolchain's smoke test. Opens an SDL window on the page's canvas, draws a line of text
// with SDL2_ttf (DejaVu Sans from the module's data), plays a short tone through SDL2_mixer from
// samples it makes itself, as the game does, and runs its frames from the browser's
// animation-frame callback. Every step it passes is one "probe: ..." line on the console, which
// the browser test waits for.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

constexpr int canvas_width = 360;
constexpr int canvas_height = 240;
constexpr int sample_rate = 44100;
// Frames between two rate reports: long enough to average out the browser's frame jitter.
constexpr int frames_per_report = 120;

struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* text = nullptr;
    SDL_Rect text_area{};
    std::vector<std::int16_t> tone_samples;
    Mix_Chunk* tone = nullptr;
    int tone_channel = -1;
    bool tone_finished = false;
    int frame_count = 0;
    Uint32 report_start_ms = 0;
};

// The probe lives as long as the page: the frame callback runs after main() has returned.
Probe probe;

// A quarter-second sine tone at 440 Hz that fades out, in the mixer's format (16-bit mono).
std::vector<std::int16_t> make_tone() {
    const int count = sample_rate / 4;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / count;
        const double wave = std::sin(2.0 * std::numbers::pi * 440.0 * i / sample_rate);
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000.0 * fade * wave);
    }
    return samples;
}

// Reports whether C++ exceptions are thrown and caught (they need -fexceptions on the web).
void check_exceptions() {
    try {
        throw std::runtime_error("thrown");
    } catch (const std::runtime_error& error) {
        std::printf("probe: exceptions work (%s and caught)\n", error.what());
    }
}

bool open_text(TTF_Font* font) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, "Varnolet in the browser", SDL_Color{255, 230, 120, 255});
    if (surface == nullptr) {
        std::fprintf(stderr, "probe: drawing the text failed: %s\n", TTF_GetError());
        return false;
    }
    probe.text = SDL_CreateTextureFromSurface(probe.renderer, surface);
    probe.text_area = {(canvas_width - surface->w) / 2, 40, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return probe.text != nullptr;
}

// The tone starts at once; it sounds when the page's audio context runs, which browsers allow
// only after the first click or touch (SDL resumes the context then).
void start_tone() {
    probe.tone_samples = make_tone();
    probe.tone = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(probe.tone_samples.data()),
                                   static_cast<Uint32>(probe.tone_samples.size() * 2));
    probe.tone_channel = probe.tone == nullptr ? -1 : Mix_PlayChannel(-1, probe.tone, 0);
    if (probe.tone_channel < 0) {
        std::fprintf(stderr, "probe: playing the tone failed: %s\n", Mix_GetError());
        return;
    }
    std::printf("probe: tone started on channel %d\n", probe.tone_channel);
}

void run_frame() {
    ++probe.frame_count;
    // A bar sweeping across shows on a screenshot that frames follow one another.
    const int bar_x = (probe.frame_count * 4) % canvas_width;
    SDL_SetRenderDrawColor(probe.renderer, 24, 48, 96, 255);
    SDL_RenderClear(probe.renderer);
    SDL_SetRenderDrawColor(probe.renderer, 90, 200, 120, 255);
    const SDL_Rect bar{bar_x, 150, 40, 40};
    SDL_RenderFillRect(probe.renderer, &bar);
    SDL_RenderCopy(probe.renderer, probe.text, nullptr, &probe.text_area);
    SDL_RenderPresent(probe.renderer);

    if (probe.frame_count == 1) {
        std::printf("probe: first frame drawn\n");
        probe.report_start_ms = SDL_GetTicks();
    } else if ((probe.frame_count - 1) % frames_per_report == 0) {
        const Uint32 now = SDL_GetTicks();
        std::printf("probe: %d frames at %.1f frames a second\n", probe.frame_count,
                    frames_per_report * 1000.0 / static_cast<double>(now - probe.report_start_ms));
        probe.report_start_ms = now;
    }
    // The channel stops once the mixer has handed all of the tone to the page's audio output.
    if (!probe.tone_finished && probe.tone_channel >= 0 && Mix_Playing(probe.tone_channel) == 0) {
        probe.tone_finished = true;
        std::printf("probe: tone finished\n");
    }
}

} // namespace

int main() {
    check_exceptions();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "probe: starting SDL failed: %s\n", SDL_GetError());
        return 1;
    }
    probe.window = SDL_CreateWindow("Varnolet web probe", SDL_WINDOWPOS_UNDEFINED,
                                    SDL_WINDOWPOS_UNDEFINED, canvas_width, canvas_height, 0);
    probe.renderer = probe.window == nullptr ? nullptr : SDL_CreateRenderer(probe.window, -1, 0);
    if (probe.renderer == nullptr) {
        std::fprintf(stderr, "probe: opening the window failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(probe.renderer, &info);
    std::printf("probe: window open, renderer %s\n", info.name);

    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 26);
    if (font == nullptr || !open_text(font)) {
        std::fprintf(stderr, "probe: the font failed: %s\n", TTF_GetError());
        return 1;
    }
    std::printf("probe: text drawn with %s\n", TTF_FontFaceFamilyName(font));
    TTF_CloseFont(font);

    if (Mix_OpenAudio(sample_rate, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "probe: opening the audio failed: %s\n", Mix_GetError());
        return 1;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::printf("probe: audio open at %d Hz, %d channel(s)\n", frequency, channels);
    start_tone();

    // 0 frames a second: the browser's animation-frame rate. Without simulating an endless loop
    // main() returns at once and the runtime stays alive for the callback.
    emscripten_set_main_loop([] { run_frame(); }, 0, false);
    return 0;
}
