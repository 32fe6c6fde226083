// Synthesis of the app's sound effects and music. Each clip renders into a float buffer of a fixed
// length, gets short fades at both ends against clicks, and is scaled to a set peak below full
// scale before it becomes 16-bit samples. The work is a list of pieces (the music's: one a note),
// so that a host without threads can make a clip a piece at a time.
#include "assets/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace varnolet::assets {

namespace {

constexpr int sample_rate = 44100;
constexpr double two_pi = 6.283185307179586;

// Seeded noise, so that every run gives the same samples.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    // Uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    // Uniform in [low, high).
    float between(float low, float high) { return low + (high - low) * (next() + 1) / 2; }

private:
    std::uint32_t state_;
};

// A sine from a table: the music runs millions of oscillator samples.
class SineTable {
public:
    SineTable() {
        for (std::size_t i = 0; i <= size; ++i) {
            values_[i] = static_cast<float>(std::sin(two_pi * static_cast<double>(i) / size));
        }
    }
    // sin(2 pi phase) for a phase in cycles.
    float operator()(double phase) const {
        const double cycles = phase - std::floor(phase);
        const double at = cycles * size;
        const auto index = std::min<std::size_t>(static_cast<std::size_t>(at), size - 1);
        const float fraction = static_cast<float>(at - static_cast<double>(index));
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    static constexpr std::size_t size = 4096;
    std::array<float, size + 1> values_{};
};

const SineTable& sine() {
    static const SineTable table;
    return table;
}

// A state-variable filter, for band-passed noise.
class BandPass {
public:
    float process(float input, float centre, float resonance) {
        const float f =
            2 * static_cast<float>(std::sin(3.14159265 * std::min(centre, 6000.0f) / sample_rate));
        const float damping = 1 / resonance;
        low_ += f * band_;
        const float high = input - low_ - damping * band_;
        band_ += f * high;
        return band_;
    }

private:
    float low_ = 0;
    float band_ = 0;
};

double midi_frequency(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

float seconds_at(std::size_t index) {
    return static_cast<float>(static_cast<double>(index) / sample_rate);
}

std::size_t index_at(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * sample_rate)));
}

// A decaying sine partial added from `start` seconds on.
void add_partial(std::vector<float>& out, double start, double frequency, float amplitude,
                 float decay, float attack = 0.001f) {
    const std::size_t first = index_at(start);
    const std::size_t last = std::min(out.size(), first + index_at(decay * 7.0));
    for (std::size_t i = first; i < last; ++i) {
        const float t = seconds_at(i - first);
        const float envelope = std::min(1.0f, t / attack) * std::exp(-t / decay);
        out[i] += amplitude * envelope * sine()(frequency * t);
    }
}

void render_click(std::vector<float>& out) {
    Noise noise(11);
    add_partial(out, 0, 1850, 0.8f, 0.007f);
    add_partial(out, 0, 920, 0.45f, 0.014f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += noise.next() * 0.35f * std::exp(-seconds_at(i) / 0.0015f);
    }
}

// A die tumbling over a wooden board: impacts that come closer together and softer, each a burst
// of noise, a few bright resonances of the die and a dull thud of the board.
void render_dice_roll(std::vector<float>& out) {
    Noise noise(4242);
    BandPass rumble_filter;
    const float length = seconds_at(out.size());
    double at = 0.004;
    double gap = 0.1;
    float strength = 1.0f;
    while (at < length - 0.09) {
        const double hit = at + noise.between(-0.008f, 0.008f);
        for (int k = 0; k < 3; ++k) {
            add_partial(out, hit, noise.between(1800, 4600), strength * 0.28f,
                        noise.between(0.012f, 0.028f));
        }
        add_partial(out, hit, noise.between(150, 210), strength * 0.5f, 0.03f, 0.002f);
        const std::size_t first = index_at(hit);
        for (std::size_t i = first; i < std::min(out.size(), first + index_at(0.02)); ++i) {
            out[i] += noise.next() * strength * 0.45f * std::exp(-seconds_at(i - first) / 0.004f);
        }
        at += gap;
        gap = std::max(0.028, gap * 0.85);
        strength *= 0.87f;
    }
    // A soft rolling rumble under the impacts.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        const float envelope = std::min(1.0f, t / 0.05f) * std::exp(-t / 0.35f);
        out[i] += rumble_filter.process(noise.next(), 500, 1.2f) * 0.12f * envelope;
    }
}

void render_step(std::vector<float>& out) {
    Noise noise(77);
    add_partial(out, 0, 410, 0.75f, 0.04f, 0.0015f);
    add_partial(out, 0, 1130, 0.35f, 0.016f);
    add_partial(out, 0, 2650, 0.15f, 0.008f);
    BandPass filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] +=
            filter.process(noise.next(), 1800, 1.0f) * 0.5f * std::exp(-seconds_at(i) / 0.003f);
    }
}

// A bell-like tone: a few harmonics that decay at different rates.
void add_bell(std::vector<float>& out, double start, double frequency, float amplitude,
              float decay) {
    add_partial(out, start, frequency, amplitude, decay, 0.004f);
    add_partial(out, start, frequency * 2, amplitude * 0.3f, decay * 0.5f, 0.004f);
    add_partial(out, start, frequency * 3.01, amplitude * 0.1f, decay * 0.3f, 0.004f);
}

// A rising arpeggio over an upward whoosh.
void render_ladder(std::vector<float>& out) {
    constexpr std::array notes{72, 76, 79, 84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        add_bell(out, 0.01 + 0.1 * static_cast<double>(i), midi_frequency(notes[i]), 0.3f, 0.16f);
    }
    Noise noise(5150);
    BandPass filter;
    const float length = seconds_at(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i) / length;
        const float envelope = std::sin(3.14159265f * std::min(1.0f, t * 1.3f));
        out[i] += filter.process(noise.next(), 500 + 3000 * t, 3.0f) * 0.12f * envelope;
    }
}

// A descending, wobbling slide with a hiss at its start.
void render_snake(std::vector<float>& out) {
    Noise noise(909);
    BandPass hiss_filter;
    const float length = seconds_at(out.size());
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        const float u = t / length;
        const double frequency =
            820 * std::pow(180.0 / 820.0, u) * (1 + 0.035 * std::sin(two_pi * 7 * t));
        phase += frequency / sample_rate;
        const float envelope = std::min(1.0f, t / 0.03f) * (1 - u) * (1 - u * 0.3f);
        const float tone = sine()(phase) * 0.8f + sine()(phase * 2) * 0.15f;
        const float hiss = hiss_filter.process(noise.next(), 5200, 0.8f) * std::exp(-t / 0.18f) *
                           std::min(1.0f, t / 0.01f);
        out[i] += tone * envelope * 0.5f + hiss * 0.3f;
    }
}

// The music: 8 bars at 96 beats a minute, 20 s. Chords on a soft pad, a bell melody with an
// echo, and a round bass. Everything has died away by the end of bar 8 and bar 1 begins after a
// short breath, so the loop point is quiet and has no click.
constexpr double beat = 60.0 / 96.0;
constexpr double bar = 4 * beat;
constexpr double music_seconds = 8 * bar;
constexpr double lead_in = 0.08;

struct Chord {
    int bass;
    std::array<int, 4> notes;
};

constexpr std::array<Chord, 8> chords{{
    {48, {60, 64, 67, 71}}, // Cmaj7
    {45, {57, 60, 64, 67}}, // Am7
    {41, {57, 60, 64, 65}}, // Fmaj7
    {43, {55, 59, 62, 65}}, // G7
    {48, {60, 64, 67, 71}}, // Cmaj7
    {40, {55, 59, 62, 64}}, // Em7
    {41, {57, 60, 64, 65}}, // Fmaj7
    {43, {55, 60, 62, 67}}, // Gsus4
}};

struct MelodyNote {
    double beat;
    int note;
    double beats;
};

constexpr std::array<MelodyNote, 26> melody{{
    {0, 76, 1.5},  {1.5, 79, 0.5},  {2, 76, 1},  {3, 74, 1},  // bar 1
    {4, 72, 1.5},  {5.5, 74, 0.5},  {6, 76, 2},               // bar 2
    {8, 81, 1.5},  {9.5, 79, 0.5},  {10, 77, 1}, {11, 76, 1}, // bar 3
    {12, 74, 2},   {14, 71, 1},     {15, 74, 1},              // bar 4
    {16, 79, 1.5}, {17.5, 76, 0.5}, {18, 79, 1}, {19, 83, 1}, // bar 5
    {20, 76, 1},   {21, 74, 1},     {22, 71, 2},              // bar 6
    {24, 72, 1.5}, {25.5, 74, 0.5}, {26, 76, 1}, {27, 77, 1}, // bar 7
    {28, 74, 3},                                              // bar 8
}};

void add_pad_note(std::vector<float>& out, double start, double hold, double release,
                  double frequency, float amplitude) {
    const std::size_t first = index_at(start);
    const std::size_t last = std::min(out.size(), index_at(start + hold + release));
    const double attack = 0.6;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sample_rate;
        double envelope = std::min(1.0, t / attack);
        if (t > hold) {
            envelope *= std::max(0.0, 1 - (t - hold) / release);
        }
        envelope *= envelope;
        // Two slightly detuned voices give the pad a slow shimmer.
        const float voice = sine()(frequency * 0.998 * t) + sine()(frequency * 1.002 * t) +
                            0.2f * sine()(frequency * 2 * t);
        out[i] += amplitude * static_cast<float>(envelope) * voice;
    }
}

void add_bass_note(std::vector<float>& out, double start, double length, double frequency) {
    const std::size_t first = index_at(start);
    const std::size_t last = std::min(out.size(), index_at(start + length));
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sample_rate;
        const double remaining = length - t;
        const double envelope = std::min(1.0, t / 0.02) * (0.55 + 0.45 * std::exp(-t / 0.25)) *
                                std::min(1.0, remaining / 0.12);
        const float tone = sine()(frequency * t) + 0.25f * sine()(frequency * 2 * t);
        out[i] += 0.24f * static_cast<float>(envelope) * tone;
    }
}

// The buffers a clip is rendered into: the clip, and the music's melody before its echo.
struct Voices {
    std::vector<float> out;
    std::vector<float> lead;
};
using Piece = std::function<void(Voices&)>;

// The music, one note a piece; the order of the pieces is the order in which the notes add up.
void plan_music(std::vector<Piece>& pieces) {
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double start = lead_in + static_cast<double>(b) * bar;
        const bool last_bar = b + 1 == chords.size();
        // Each chord rings into the next one; the last releases before the loop point.
        const double hold = last_bar ? bar - 1.3 : bar - 0.2;
        const double release = last_bar ? 1.0 : 0.9;
        for (const int note : chords[b].notes) {
            pieces.emplace_back([=](Voices& voices) {
                add_pad_note(voices.out, start, hold, release, midi_frequency(note), 0.045f);
            });
        }
        const int root = chords[b].bass;
        pieces.emplace_back([=](Voices& voices) {
            add_bass_note(voices.out, start, 2 * beat - 0.02, midi_frequency(root));
            add_bass_note(voices.out, start + 2 * beat, last_bar ? beat : 2 * beat - 0.02,
                          midi_frequency(root + (b % 2 == 0 ? 7 : 0)));
        });
    }
    pieces.emplace_back([](Voices& voices) { voices.lead.assign(voices.out.size(), 0.0f); });
    for (const MelodyNote& note : melody) {
        pieces.emplace_back([note](Voices& voices) {
            add_bell(voices.lead, lead_in + note.beat * beat, midi_frequency(note.note), 0.2f,
                     static_cast<float>(0.25 + 0.12 * note.beats));
        });
    }
    pieces.emplace_back([](Voices& voices) {
        // A dotted-eighth echo, fading by half each repeat.
        std::vector<float>& lead = voices.lead;
        const std::size_t delay = index_at(beat * 0.75);
        for (std::size_t i = delay; i < lead.size(); ++i) {
            lead[i] += lead[i - delay] * 0.35f;
        }
        for (std::size_t i = 0; i < voices.out.size(); ++i) {
            voices.out[i] += lead[i];
        }
        lead = {};
    });
}

// A clip is rendered whole by `render`, or piece by piece as `plan` lists the pieces.
struct ClipRecipe {
    std::string_view name;
    double seconds;
    void (*render)(std::vector<float>&);
    void (*plan)(std::vector<Piece>&);
    float peak;      // of the finished clip, as a fraction of full scale
    double fade_in;  // seconds
    double fade_out; // seconds
};

constexpr std::array clip_table{
    ClipRecipe{"click", 0.07, render_click, nullptr, 0.6f, 0.0005, 0.01},
    ClipRecipe{"dice_roll", 0.8, render_dice_roll, nullptr, 0.75f, 0.001, 0.05},
    ClipRecipe{"step", 0.2, render_step, nullptr, 0.7f, 0.0005, 0.04},
    ClipRecipe{"ladder", 0.85, render_ladder, nullptr, 0.7f, 0.002, 0.1},
    ClipRecipe{"snake", 0.9, render_snake, nullptr, 0.65f, 0.002, 0.1},
    ClipRecipe{"music", music_seconds, nullptr, plan_music, 0.5f, 0.05, 0.4},
};

constexpr auto make_names() {
    std::array<std::string_view, clip_table.size()> names{};
    for (std::size_t i = 0; i < clip_table.size(); ++i) {
        names[i] = clip_table[i].name;
    }
    return names;
}

constexpr auto names = make_names();

const ClipRecipe* find_clip(std::string_view name) {
    for (const ClipRecipe& recipe : clip_table) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

std::size_t sample_count(const ClipRecipe& recipe) {
    return index_at(recipe.seconds);
}

// A sample as a 16-bit value, rounded half away from zero as std::lround rounds, without its
// library call: a float below 2^15 plus a half is exact in double precision.
std::int16_t sample_value(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const float v = std::clamp(value, -32767.0f, 32767.0f);
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a magnitude, and the sum is exact
    const auto magnitude = static_cast<std::int32_t>(static_cast<double>(std::abs(v)) + 0.5);
    return static_cast<std::int16_t>(v < 0 ? -magnitude : magnitude);
}

} // namespace

struct ClipSynthesis::Work {
    const ClipRecipe* recipe = nullptr;
    Voices voices;
    std::vector<Piece> pieces;
    std::size_t next = 0;
    float peak = 0;
    Pcm pcm;
};

ClipSynthesis::ClipSynthesis(std::string_view clip_name) : work_(std::make_unique<Work>()) {
    Work& work = *work_;
    work.pcm.sample_rate = sample_rate;
    work.recipe = find_clip(clip_name);
    if (work.recipe == nullptr) {
        return;
    }
    const ClipRecipe& recipe = *work.recipe;
    work.voices.out.assign(sample_count(recipe), 0.0f);
    if (recipe.plan != nullptr) {
        recipe.plan(work.pieces);
    } else {
        work.pieces.emplace_back([render = recipe.render](Voices& voices) { render(voices.out); });
    }
    // Short fades at both ends, against clicks, and the peak the samples are scaled to.
    work.pieces.emplace_back([&work](Voices& voices) {
        std::vector<float>& buffer = voices.out;
        const std::size_t fade_in = std::max<std::size_t>(1, index_at(work.recipe->fade_in));
        const std::size_t fade_out = std::max<std::size_t>(1, index_at(work.recipe->fade_out));
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            float gain = 1;
            if (i < fade_in) {
                gain *= static_cast<float>(i) / static_cast<float>(fade_in);
            }
            const std::size_t from_end = buffer.size() - 1 - i;
            if (from_end < fade_out) {
                gain *= static_cast<float>(from_end) / static_cast<float>(fade_out);
            }
            buffer[i] *= gain;
        }
        for (const float v : buffer) {
            work.peak = std::max(work.peak, std::abs(v));
        }
    });
    work.pieces.emplace_back([&work](Voices& voices) {
        const std::vector<float>& buffer = voices.out;
        const float scale = work.peak > 0 ? work.recipe->peak / work.peak * 32767.0f : 0.0f;
        work.pcm.samples.resize(buffer.size());
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            work.pcm.samples[i] = sample_value(buffer[i] * scale);
        }
        voices.out = {};
    });
}

ClipSynthesis::~ClipSynthesis() = default;
ClipSynthesis::ClipSynthesis(ClipSynthesis&&) noexcept = default;
ClipSynthesis& ClipSynthesis::operator=(ClipSynthesis&&) noexcept = default;

bool ClipSynthesis::step() {
    Work& work = *work_;
    if (work.next < work.pieces.size()) {
        work.pieces[work.next++](work.voices);
    }
    return work.next == work.pieces.size();
}

Pcm ClipSynthesis::take() {
    while (!step()) {
    }
    work_->pieces.clear();
    return std::move(work_->pcm);
}

Pcm synthesize(std::string_view clip_name) {
    return ClipSynthesis(clip_name).take();
}

double clip_length(std::string_view clip_name) {
    const ClipRecipe* recipe = find_clip(clip_name);
    if (recipe == nullptr) {
        return 0;
    }
    return static_cast<double>(sample_count(*recipe)) / sample_rate;
}

std::span<const std::string_view> clip_names() {
    return names;
}

} // namespace varnolet::assets
