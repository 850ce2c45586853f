// Sound for the game, made by our own synthesiser from recipes in content/waves.txt and
// content/music.txt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

// One layer of a sound: an oscillator or noise with a pitch sweep, an envelope and filters.
struct SSynthLayer {
    enum EShape { SINE, SQUARE, SAW, TRIANGLE, NOISE } shape = SINE;
    float start = 0, length = 0.1f; // seconds
    float freqFrom = 440, freqTo = 440;
    float gain = 0.5f, attack = 0.002f, decay = 0; // decay: e-folds per second
    float lowpass = 0, highpass = 0;               // Hz, 0 = off
    float vibratoRate = 0, vibratoDepth = 0;       // Hz, fraction of the pitch
    int repeat = 1;
    float interval = 0; // seconds between repeats
};

struct SWaveRecipe {
    std::string file;
    float length = 0.2f;
    std::vector<SSynthLayer> layers;
};

// A stretch of a tune: its bars and its chords, one per bar (scale degrees, repeated).
struct SMusicSection {
    int bars = 8;
    std::vector<int> progression{1, 5, 6, 4};
};

struct SMusicRecipe {
    std::string file;
    int tempo = 100, root = 60, seed = 1;
    int rate = kSampleRate; // samples per second of the loop
    bool minor = false;
    // The first section is the tune's theme; later ones contrast with it.
    std::vector<SMusicSection> sections{SMusicSection{}};
    std::vector<int> form; // the sections in the order they play, from 1; empty: each once
    float swing = 0;
    // What gives a world its own sound: the tune's voice, how hard the drums
    // play (0: none), and an echo's share fed back every three eighths.
    int lead = 1; // SSynthLayer::EShape of the tune, square by default
    float drums = 1.0f;
    float echo = 0.0f;
};

class CTextSource;
std::vector<SWaveRecipe> ParseWaveRecipes(CTextSource& source);
std::vector<SMusicRecipe> ParseMusicRecipes(CTextSource& source);

std::vector<float> SynthWave(const SWaveRecipe& recipe);
// A loop whose end joins its start: the tails of the last notes sound again at the beginning.
std::vector<float> ComposeMusic(const SMusicRecipe& recipe);
// The sections as they play (0-based), and the bars of the whole loop.
std::vector<int> MusicForm(const SMusicRecipe& recipe);
int MusicBars(const SMusicRecipe& recipe);
// Mono RIFF WAVE bytes: 16-bit PCM, or 8-bit mu-law (half the bytes, about 13 bits of
// range: the music loops, a minute each, would otherwise be most of the data folder).
enum class EWaveCoding { PCM16, MU_LAW };
std::vector<uint8_t> MakeWavFile(const std::vector<float>& samples, int rate = kSampleRate,
                                 EWaveCoding coding = EWaveCoding::PCM16);
// The mu-law byte of a 16-bit sample (ITU-T G.711).
uint8_t MuLawByte(int16_t sample);
