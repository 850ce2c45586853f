// The synthesiser: oscillators, noise, envelopes and filters; a small composer for the music loops.
#include "tools/Synth.h"

#include "tools/Canvas.h"
#include "tools/Source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns recipe texts into mono samples and these into the bytes of a WAV file. The two parsers
// fill recipes; SynthWave and ComposeMusic then mix sounds by calling Render, which adds one layer
// at a time into a shared float buffer using Oscillator for the raw wave. Levels may pass 1 while
// mixing and are bent back by tanh only at the end, before MakeWavFile converts them to 16 bits.
// Random generators are seeded from the recipe, from counters or from note times, never from a
// clock.
float Oscillator(SSynthLayer::EShape shape, float phase, CArtRandom& noise) {
    // The phase counts whole cycles and keeps growing; only its fraction, 0 up to 1, selects the
    // point of the wave.
    const float p = phase - std::floor(phase);
    switch (shape) {
    case SSynthLayer::SINE:
        return std::sin(2 * kPi * p);
    case SSynthLayer::SQUARE:
        return p < 0.5f ? 0.8f : -0.8f;
    case SSynthLayer::SAW:
        return 2 * p - 1;
    case SSynthLayer::TRIANGLE:
        // Both halves meet at 1 for p = 0.5, and the second returns to -1 at the end of the cycle,
        // so there is no jump.
        return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case SSynthLayer::NOISE:
        // Takes a fresh value for each sample and ignores the phase, so a frequency has no effect
        // on noise.
        return noise.Range(-1, 1);
    }
    return 0;
}

void Render(const SSynthLayer& layer, std::vector<float>& out, float startAt, uint32_t seed,
            int rate = kSampleRate) {
    CArtRandom noise(seed);
    const float lpA = layer.lowpass > 0 ? 1 - std::exp(-2 * kPi * layer.lowpass / rate) : 1;
    const float hpA = layer.highpass > 0 ? 1 - std::exp(-2 * kPi * layer.highpass / rate) : 0;
    float phase = 0, low = 0, high = 0;
    const int first = static_cast<int>(startAt * rate);
    const int count = static_cast<int>(layer.length * rate);
    for (int n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / rate;
        const float k = layer.length > 0 ? t / layer.length : 0;
        float freq = layer.freqFrom * std::pow(layer.freqTo / layer.freqFrom, k);
        if (layer.vibratoRate > 0)
            freq *= 1 + layer.vibratoDepth * std::sin(2 * kPi * layer.vibratoRate * t);
        phase += freq / rate;
        float v = Oscillator(layer.shape, phase, noise);
        low += lpA * (v - low);
        v = low;
        high += hpA * (v - high);
        if (layer.highpass > 0) v -= high;
        float env = layer.attack > 0 ? std::min(1.0f, t / layer.attack) : 1;
        if (t > layer.attack) env *= std::exp(-layer.decay * (t - layer.attack));
        env *= std::min(1.0f, (layer.length - t) / 0.004f); // no click at the end
        const int at = first + n;
        if (at >= 0 && at < static_cast<int>(out.size()))
            out[static_cast<size_t>(at)] += v * env * layer.gain;
    }
}

SSynthLayer::EShape ShapeOf(const std::string& word) {
    if (word == "sine") return SSynthLayer::SINE;
    if (word == "square") return SSynthLayer::SQUARE;
    if (word == "saw") return SSynthLayer::SAW;
    if (word == "triangle") return SSynthLayer::TRIANGLE;
    // Every other word becomes noise, so the caller has to reject unknown words first, as
    // ParseWaveRecipes does.
    return SSynthLayer::NOISE;
}

float Number(const CTextSource& source, size_t i, const char* what) {
    // Going through FloatBits means that recipes also accept the raw 0x form; the memcpy undoes
    // the conversion to bits.
    const uint32_t bits = source.FloatBits(i, what);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float NoteHz(int midi) {
    // Note 69 is 440 Hz and 12 notes make an octave: 57 gives 220 and 81 gives 880.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

} // namespace

std::vector<SWaveRecipe> ParseWaveRecipes(CTextSource& source) {
    std::vector<SWaveRecipe> recipes;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "wave") {
            source.ExpectCount(3, "wave \"file.wav\" seconds");
            recipes.push_back(
                {source.String(1, "the file name"), Number(source, 2, "the length"), {}});
            continue;
        }
        // Layers belong to the wave line above them; without this test back() below would be
        // called on an empty vector.
        if (recipes.empty()) source.Fail("expected 'wave \"file.wav\" seconds' first");
        if (key != "sine" && key != "square" && key != "saw" && key != "triangle" && key != "noise")
            source.Fail("unknown keyword '" + key +
                        "': expected wave, sine, square, saw, triangle or noise");
        SSynthLayer layer;
        layer.shape = ShapeOf(key);
        layer.start = Number(source, 1, "the start in seconds");
        layer.length = Number(source, 2, "the length in seconds");
        // Tokens 1 and 2 are start and length; options follow in any order. Each branch leaves i
        // on the last token it used: in sine 0 1 freq 440 880 gain 0.5, freq at 3 moves i to 5,
        // and the loop goes on with gain at 6. Options not named keep the defaults of SSynthLayer.
        for (size_t i = 3; i < source.Count(); ++i) {
            const std::string& w =
                source.Word(i, "freq, gain, attack, decay, lowpass, highpass, vibrato or repeat");
            if (w == "freq") {
                // One number holds the pitch steady, since both ends are set to it; a second
                // number makes a glide.
                layer.freqFrom = layer.freqTo = Number(source, ++i, "the frequency");
                if (source.IsNumber(i + 1)) layer.freqTo = Number(source, ++i, "the end frequency");
            } else if (w == "gain")
                layer.gain = Number(source, ++i, "the gain");
            else if (w == "attack")
                layer.attack = Number(source, ++i, "the attack");
            else if (w == "decay")
                layer.decay = Number(source, ++i, "the decay");
            else if (w == "lowpass")
                layer.lowpass = Number(source, ++i, "the low-pass frequency");
            else if (w == "highpass")
                layer.highpass = Number(source, ++i, "the high-pass frequency");
            else if (w == "vibrato") {
                layer.vibratoRate = Number(source, ++i, "the vibrato rate");
                layer.vibratoDepth = Number(source, ++i, "the vibrato depth");
            } else if (w == "repeat") {
                // The count includes the first sounding: repeat 3 0.2 plays at 0, 0.2 and 0.4
                // seconds after the start.
                layer.repeat = static_cast<int>(source.Integer(++i, 1, 64, "the repeat count"));
                layer.interval = Number(source, ++i, "the repeat interval");
            } else
                source.Fail("unknown layer word '" + w + "'");
        }
        recipes.back().layers.push_back(layer);
    }
    return recipes;
}

std::vector<SMusicRecipe> ParseMusicRecipes(CTextSource& source) {
    std::vector<SMusicRecipe> recipes;
    while (source.Next()) {
        const std::string& key = source.Keyword();
        if (key == "music") {
            source.ExpectCount(2, "music \"file.wav\"");
            recipes.push_back({});
            recipes.back().file = source.String(1, "the file name");
            continue;
        }
        if (recipes.empty()) source.Fail("expected 'music \"file.wav\"' first");
        SMusicRecipe& m = recipes.back();
        if (key == "tempo")
            m.tempo = static_cast<int>(source.Integer(1, 40, 240, "the tempo"));
        else if (key == "bars")
            m.sections[0].bars = static_cast<int>(source.Integer(1, 1, 64, "the bars"));
        else if (key == "rate")
            m.rate = static_cast<int>(source.Integer(1, 8000, 48000, "the sample rate"));
        else if (key == "section") {
            SMusicSection section;
            section.bars = static_cast<int>(source.Integer(1, 1, 64, "the section's bars"));
            section.progression.clear();
            for (size_t i = 2; i < source.Count(); ++i)
                section.progression.push_back(
                    static_cast<int>(source.Integer(i, 1, 7, "a scale degree")));
            if (section.progression.empty()) source.Fail("expected the section's chords");
            m.sections.push_back(section);
        } else if (key == "form") {
            m.form.clear();
            for (size_t i = 1; i < source.Count(); ++i)
                m.form.push_back(static_cast<int>(source.Integer(
                    i, 1, static_cast<int64_t>(m.sections.size()), "a section's number")));
        } else if (key == "root")
            m.root = static_cast<int>(source.Integer(1, 24, 96, "the root note"));
        else if (key == "seed")
            m.seed = static_cast<int>(source.Integer(1, 0, 1000000, "the seed"));
        else if (key == "scale")
            m.minor = source.Word(1, "major or minor") == "minor";
        else if (key == "swing")
            m.swing = Number(source, 1, "the swing");
        else if (key == "lead") {
            const std::string voice = source.Word(1, "sine, square, saw or triangle");
            if (voice == "sine")
                m.lead = SSynthLayer::SINE;
            else if (voice == "square")
                m.lead = SSynthLayer::SQUARE;
            else if (voice == "saw")
                m.lead = SSynthLayer::SAW;
            else if (voice == "triangle")
                m.lead = SSynthLayer::TRIANGLE;
            else
                source.Fail("expected sine, square, saw or triangle for the lead");
        } else if (key == "drums")
            m.drums = Number(source, 1, "the drums' strength");
        else if (key == "echo")
            m.echo = Number(source, 1, "the echo");
        else if (key == "chords") {
            std::vector<int>& chords = m.sections[0].progression;
            chords.clear();
            for (size_t i = 1; i < source.Count(); ++i)
                chords.push_back(static_cast<int>(source.Integer(i, 1, 7, "a scale degree")));
        } else
            source.Fail("unknown keyword '" + key + "'");
    }
    return recipes;
}

std::vector<float> SynthWave(const SWaveRecipe& recipe) {
    // The length is fixed by the wave line; whatever a layer sounds beyond it is cut off by
    // Render.
    std::vector<float> out(static_cast<size_t>(recipe.length * kSampleRate), 0.0f);
    // Counts on with every repeat, so repeated noise differs from one hit to the next, yet starts
    // at 1 in each call.
    uint32_t seed = 1;
    for (const SSynthLayer& layer : recipe.layers)
        for (int r = 0; r < layer.repeat; ++r)
            Render(layer, out, layer.start + r * layer.interval, seed++);
    // Holds the sum within -1..1 without hard clipping: 0.1 stays close to 0.1, while 2 becomes
    // about 0.96.
    for (float& v : out) v = std::tanh(v);
    return out;
}

int MusicBars(const SMusicRecipe& m) {
    int bars = 0;
    for (int section : MusicForm(m)) bars += m.sections[static_cast<size_t>(section)].bars;
    return bars;
}

std::vector<int> MusicForm(const SMusicRecipe& m) {
    std::vector<int> form;
    for (int number : m.form) form.push_back(number - 1);
    if (form.empty())
        for (size_t k = 0; k < m.sections.size(); ++k) form.push_back(static_cast<int>(k));
    return form;
}

std::vector<float> ComposeMusic(const SMusicRecipe& m) {
    const int rate = m.rate;
    const float beat = 60.0f / m.tempo, step = beat / 4;
    const int steps = MusicBars(m) * 16;
    const size_t loop = static_cast<size_t>(steps * step * rate);
    std::vector<float> out(loop + static_cast<size_t>(2.0f * rate), 0.0f);
    const int majorScale[7] = {0, 2, 4, 5, 7, 9, 11}, minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = m.minor ? minorScale : majorScale;
    auto degreeNote = [&](int degree, int octave) { // degree 0-based, may exceed 6
        const int d = ((degree % 7) + 7) % 7;
        return m.root + 12 * octave + scale[d] + 12 * ((degree - d) / 7);
    };
    auto note = [&](SSynthLayer::EShape shape, int midi, float at, float length, float gain,
                    float decay, float lowpass) {
        SSynthLayer l;
        l.shape = shape;
        l.freqFrom = l.freqTo = NoteHz(midi);
        l.length = length;
        l.gain = gain;
        l.attack = 0.01f;
        l.decay = decay;
        l.lowpass = lowpass;
        l.vibratoRate = shape == SSynthLayer::SQUARE ? 5.5f : 0;
        l.vibratoDepth = 0.004f;
        Render(l, out, at, static_cast<uint32_t>(midi * 7 + static_cast<int>(at * 100)), rate);
    };
    // Cymbals sit high; a loop at a low rate keeps them below its Nyquist frequency.
    const float hatCut = std::min(7000.0f, rate * 0.36f);
    auto drum = [&](bool kick, float at, float gain) {
        SSynthLayer l;
        l.shape = kick ? SSynthLayer::SINE : SSynthLayer::NOISE;
        l.freqFrom = kick ? 150 : 1;
        l.freqTo = kick ? 45 : 1;
        l.length = kick ? 0.18f : 0.09f;
        l.gain = gain;
        l.decay = kick ? 18 : 40;
        l.highpass = kick ? 0 : std::min(5000.0f, hatCut);
        Render(l, out, at, static_cast<uint32_t>(at * 1000), rate);
    };
    int bar = 0; // bars since the loop's start
    for (int section : MusicForm(m)) {
        const SMusicSection& part = m.sections[static_cast<size_t>(section)];
        // A section plays the same tune each time it comes round; the sections
        // after the first are the contrast: another voice for the tune, set
        // higher, over half-time drums and a busier arpeggio.
        const bool contrast = section > 0;
        CArtRandom rnd(static_cast<uint32_t>(m.seed + 7919 * section));
        const SSynthLayer::EShape lead =
            contrast ? (m.lead == SSynthLayer::SINE ? SSynthLayer::TRIANGLE : SSynthLayer::SINE)
                     : static_cast<SSynthLayer::EShape>(m.lead);
        const int lift = contrast ? 2 : 0;
        const float drums = contrast ? m.drums * 0.6f : m.drums;
        int melody = 4; // scale degree of the tune, wandering
        for (int partBar = 0; partBar < part.bars; ++partBar, ++bar) {
            const int chord =
                part.progression[static_cast<size_t>(partBar) % part.progression.size()] - 1;
            const float barStart = bar * 16 * step;
            // Bass: root and fifth; long notes in a contrasting section.
            for (int k = 0; k < 4; k += contrast ? 2 : 1)
                note(SSynthLayer::TRIANGLE, degreeNote(chord + (k % 2 ? 4 : 0), -2),
                     barStart + k * beat, beat * (contrast ? 1.9f : 0.9f), 0.32f, 2.5f, 1200);
            // Soft arpeggio through the chord.
            for (int s = 0; s < 16; s += contrast ? 1 : 2) {
                const int tone = chord + (s / 2 % 3) * 2 + (contrast && s % 2 ? 7 : 0);
                const float swingShift = (s / 2) % 2 ? m.swing * step : 0;
                note(SSynthLayer::SINE, degreeNote(tone, 0), barStart + s * step + swingShift,
                     step * 1.8f, contrast ? 0.05f : 0.07f, 6, 0);
            }
            // The tune: a walk near the chord, longer notes at the end of each phrase.
            int s = 0;
            while (s < 16) {
                int length = rnd.Unit() < 0.35f ? 4 : 2;
                if (partBar % 4 == 3 && s >= 8) length = 16 - s;
                const float r = rnd.Unit();
                melody += r < 0.3f ? -1 : (r < 0.6f ? 1 : (r < 0.75f ? 2 : (r < 0.9f ? -2 : 0)));
                if (s == 0) { // land on a chord tone at the start of the bar
                    int best = chord;
                    for (int c = chord - 7; c <= chord + 14; c += 2)
                        if (std::abs(c - melody) < std::abs(best - melody)) best = c;
                    melody = best;
                }
                melody = std::clamp(melody, 0, 11);
                if (rnd.Unit() > 0.12f)
                    note(lead, degreeNote(melody + lift, 1), barStart + s * step,
                         length * step * 0.92f, 0.1f, 1.6f, 3200);
                s += length;
            }
            // Drums: kick on one and three, a snare of noise on two and four, hats on the
            // eighths; half time in a contrasting section.
            if (drums <= 0) continue;
            for (int k = 0; k < 4; ++k) {
                if (contrast && k == 2) continue;
                drum(k % 2 == 0, barStart + k * beat, (k % 2 ? 0.12f : 0.35f) * drums);
            }
            for (int k = 0; k < 8; ++k) {
                SSynthLayer hat;
                hat.shape = SSynthLayer::NOISE;
                hat.length = 0.03f;
                hat.gain = 0.05f * drums;
                hat.decay = 80;
                hat.highpass = hatCut;
                Render(hat, out, barStart + k * 2 * step + (k % 2 ? m.swing * step : 0),
                       static_cast<uint32_t>(bar * 8 + k), rate);
            }
        }
    }
    // Each echo feeds the next; what rings on past the loop's end is wrapped
    // onto its start with the other tails below.
    if (m.echo > 0) {
        const size_t delay = static_cast<size_t>(3 * 2 * step * rate);
        for (size_t n = delay; n < out.size(); ++n) out[n] += out[n - delay] * m.echo;
    }
    // Wrap the tail past the loop's end onto its start, so the loop joins without a gap.
    for (size_t n = loop; n < out.size(); ++n) out[n - loop] += out[n];
    out.resize(loop);
    for (float& v : out) v = std::tanh(v * 0.9f);
    return out;
}

uint8_t MuLawByte(int16_t sample) {
    constexpr int kBias = 0x84, kClip = 32635;
    const int sign = sample < 0 ? 0x80 : 0;
    int magnitude = std::min(sample < 0 ? -static_cast<int>(sample) : sample, kClip) + kBias;
    int exponent = 7;
    for (int mask = 0x4000; exponent > 0 && !(magnitude & mask); mask >>= 1) --exponent;
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

std::vector<uint8_t> MakeWavFile(const std::vector<float>& samples, int rate, EWaveCoding coding) {
    std::vector<uint8_t> file;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) file.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) {
        file.push_back(static_cast<uint8_t>(v));
        file.push_back(static_cast<uint8_t>(v >> 8));
    };
    const bool muLaw = coding == EWaveCoding::MU_LAW;
    const int bytesPerSample = muLaw ? 1 : 2;
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * bytesPerSample);
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    u32(36 + bytes);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(muLaw ? 7 : 1); // mu-law or PCM
    u16(1);             // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * bytesPerSample));
    u16(static_cast<uint16_t>(bytesPerSample));
    u16(static_cast<uint16_t>(8 * bytesPerSample));
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    u32(bytes);
    for (float v : samples) {
        const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        if (muLaw)
            file.push_back(MuLawByte(s));
        else
            u16(static_cast<uint16_t>(s));
    }
    return file;
}
