// The game's bound sound events: binding order, worlds, switches, music rules, the wave draw.
#include "sound/GameSounds.h"

#include "core/Random.h"
#include "sound/SoundEventNames.h"

#include "unit/SoundFixtures.h"

#include <algorithm>
#include <cctype>
#include <utility>

using namespace soundtest;

namespace {

// Fills the one %d in format with the world number: "EnemyW%dKill" with 3 gives "EnemyW3Kill". The
// buffer holds 63 characters and the closing zero, and snprintf would cut a longer name instead of
// writing past it.
std::string WithWorld(const char* format, int world) {
    char name[64];
    std::snprintf(name, sizeof name, format, world);
    return name;
}

// Every name the game binds, in the order it looks them up.
std::vector<std::string> BoundNames() {
    // The list holds 112 names: 19 here, 25 pick-ups, 2 enemy names without a world, 6 for each of
    // 10 worlds, and 6 closing ones. The spelling must match the lookups letter for letter,
    // "Showel" and "Lader" included, because the test of missing names compares whole log lines.
    std::vector<std::string> names = {
        "PimboCreateMagicLadder",
        "PimboHammerBig",
        "PimboHammerMedium",
        "PimboHammerSmall",
        "PimboMattock",
        "PimboPowerDrill",
        "PimboShowel",
        "PimboThrowBall",
        "PimboWalkLaderStep1",
        "PimboWalkLaderStep2",
        "PimboWalkWaterStep1",
        "PimboWalkWaterStep2",
        "PimboDropToHole",
        "PimboDropBomb",
        "PimboDropMine",
        "PimboDropBlast",
        "BombBlast",
        "MineBlast",
        "Thunder",
    };
    // The order counts here as well: the missing-name test compares the log with this list line by
    // line, so swapping two pick-ups makes it fail.
    for (const char* pickUp :
         {"GetPowerALetter",    "GetPowerDrill",         "GetPowerELetter",
          "GetPowerHammerBig",  "GetPowerHammerMedium",  "GetPowerHammerSmall",
          "GetPowerMagicRing",  "GetPowerMagicWand",     "GetPowerMattock",
          "GetPowerMine",       "GetPowerPotionCrystal", "GetPowerPotionFreeze",
          "GetPowerPotionRain", "GetPowerPotionRainbow", "GetPowerPotionThunder",
          "GetPowerRLetter",    "GetPowerShowel",        "GetPowerTLetter",
          "GetPowerToolbox",    "GetPowerUpAlarmClock",  "GetPowerUpBaseball",
          "GetPowerUpBlast",    "GetPowerUpBomb",        "GetPowerXLetter",
          "GetSimpleBonus"})
        names.push_back(pickUp);
    // These two names without a world number are looked up as well, although the slot table
    // further down lists just the per-world enemy events.
    names.push_back("EnemyDropToHole");
    names.push_back("EnemyKill");
    // World is the outer loop, so all six names of world 0 come before "EnemyW1Baseball". Turning
    // the loops round would give the same names in an order the log does not have.
    for (int w = 0; w < 10; ++w)
        for (const char* format : {"EnemyW%dBaseball", "EnemyW%dDropToHole", "EnemyW%dKill",
                                   "PimboWalkW%dStep1", "PimboWalkW%dStep2", "World%dMusic"})
            names.push_back(WithWorld(format, w));
    for (const char* name : {"CollideBaseball", "CollideThing", "CollideRock", "WaterSplash",
                             "MenuClick", "MenuMusic"})
        names.push_back(name);
    return names;
}

// True for "MenuMusic" and the ten "World%dMusic" names. The search minds letter case, so it needs
// the spelling from BoundNames and would miss a name that went through Upper.
bool IsMusic(const std::string& name) {
    return name.find("Music") != std::string::npos;
}

// Loaded events carry their names in capitals, so expected names pass through here before a
// comparison. The cast to unsigned char is needed because toupper is undefined for negative values
// other than EOF.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A catalogue with every bound name but those left out; music waves loop
// and play at voice class 1.
void WriteGameCatalogue(const std::vector<std::string>& leftOut = {}) {
    // Two files serve all events. That is enough for the binding tests, which tell events apart by
    // name and not by their waves.
    WriteSineWav("Sounds/fx.wav", 300);
    WriteSineWav("Sounds/music.wav", 300, 220);
    std::vector<SSelEvent> events;
    // A name in leftOut is skipped without disturbing the order of the others, so a test can make
    // just one lookup fail.
    for (const std::string& name : BoundNames())
        if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
            events.push_back({name, {{IsMusic(name) ? "music.wav" : "fx.wav"}}});
    WriteSel(events);
}

// Which of the event's waves the next play started: -1 for none.
int PlayedWave(CSoundEvent* event) {
    for (SWave*& wave : event->waves) wave->source = 0;
    EXPECT_TRUE(g_gameSounds.PlayCentred(event));
    // The search covers all kWaveSlots and not just waveCount, because a draw may land on a filler
    // slot behind the last wave. A filler gets no source, which leads to the -1 below.
    for (int i = 0; i < CSoundEvent::kWaveSlots; ++i)
        if (event->waves[i]->source != 0) return i;
    return -1;
}

} // namespace

// Every test here writes its catalogue first and then calls Bind. The recording device is already
// open by then, so sources and busy voices can be inspected after each play.
class SoundGameSounds : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        OpenRecordingDevice();
    }
    // Needs a main.sel written by the test beforehand. The log is cleared between loading and
    // Init, so what it holds afterwards is the start line and whatever the name lookups reported.
    void Bind() {
        ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
        ResetLog();
        g_gameSounds.Init();
    }
};

// With an empty catalogue every lookup fails, so the log itself shows which names are looked up,
// how often and in what order.
TEST_F(SoundGameSounds, MissingNamesAreLoggedOnceEachInTheBindingOrder) {
    WriteSel({});
    Bind();
    std::vector<std::string> expected;
    for (const std::string& name : BoundNames())
        expected.push_back(" 3 CSoundEventMgr::Find not found: " + name);
    std::vector<std::string> lines = LogLines();
    lines.erase(lines.begin()); // "Start of log file."
    EXPECT_EQ(lines, expected);
    // A slot whose name was not found points to event 0 and not to null, which is why such a slot
    // can still be handed to PlayCentred.
    EXPECT_EQ(g_gameSounds.thunder, &g_soundEventMgr.events[0]);
}

// Each slot is compared with the name of the event it points to, so two slots bound the wrong way
// round are noticed even though nearly all events share one wave file.
TEST_F(SoundGameSounds, EverySlotIsBoundToItsEvent) {
    WriteGameCatalogue();
    Bind();
    EXPECT_EQ(LogLines().size(), 1u) << "no name is missing";
    CGameSounds& s = g_gameSounds;
    // The slots of the current world, such as walkStep1 and enemyKill, are expected to hold the
    // world 0 events straight after Init, before any SelectWorld.
    std::vector<std::pair<CSoundEvent*, std::string>> slots = {
        {s.createMagicLadder, "PimboCreateMagicLadder"},
        {s.hammerBig, "PimboHammerBig"},
        {s.hammerMedium, "PimboHammerMedium"},
        {s.hammerSmall, "PimboHammerSmall"},
        {s.mattock, "PimboMattock"},
        {s.powerDrill, "PimboPowerDrill"},
        {s.shovel, "PimboShowel"},
        {s.throwBall, "PimboThrowBall"},
        {s.ladderStep1, "PimboWalkLaderStep1"},
        {s.ladderStep2, "PimboWalkLaderStep2"},
        {s.walkStep1, "PimboWalkW0Step1"},
        {s.walkStep2, "PimboWalkW0Step2"},
        {s.waterStep1, "PimboWalkWaterStep1"},
        {s.waterStep2, "PimboWalkWaterStep2"},
        {s.pimboDropToHole, "PimboDropToHole"},
        {s.dropBomb, "PimboDropBomb"},
        {s.dropMine, "PimboDropMine"},
        {s.dropBlast, "PimboDropBlast"},
        {s.bombBlast, "BombBlast"},
        {s.mineBlast, "MineBlast"},
        {s.thunder, "Thunder"},
        {s.enemyDropToHole, "EnemyW0DropToHole"},
        {s.enemyKill, "EnemyW0Kill"},
        {s.enemyBaseball, "EnemyW0Baseball"},
        {s.collideBaseball, "CollideBaseball"},
        {s.collideThing, "CollideThing"},
        {s.collideRock, "CollideRock"},
        {s.waterSplash, "WaterSplash"},
        {s.menuClick, "MenuClick"},
        {s.menuMusic, "MenuMusic"},
    };
    // Pick-up slots are matched by index, so pickUps and soundnames::kPickUps must keep the same
    // order.
    for (int i = 0; i < CGameSounds::kPickUps; ++i)
        slots.push_back({s.pickUps[i], soundnames::kPickUps[i]});
    for (int w = 0; w < CGameSounds::kWorlds; ++w) {
        slots.push_back({s.walkStep1ByWorld[w], WithWorld("PimboWalkW%dStep1", w)});
        slots.push_back({s.walkStep2ByWorld[w], WithWorld("PimboWalkW%dStep2", w)});
        slots.push_back({s.enemyDropToHoleByWorld[w], WithWorld("EnemyW%dDropToHole", w)});
        slots.push_back({s.enemyKillByWorld[w], WithWorld("EnemyW%dKill", w)});
        slots.push_back({s.enemyBaseballByWorld[w], WithWorld("EnemyW%dBaseball", w)});
        slots.push_back({s.worldMusic[w], WithWorld("World%dMusic", w)});
    }
    // The 30 slots listed above, 25 pick-ups and 6 slots for each of 10 worlds make 115. A changed
    // kPickUps or kWorlds stops the test here.
    ASSERT_EQ(slots.size(), 115u);
    for (const auto& [event, name] : slots) {
        EXPECT_STREQ(event->name.c_str(), Upper(name).c_str()) << name;
        ASSERT_EQ(event->waveCount, 1) << name;
        // Music must come out at voice class 1 and effects at 0; the class is read from the wave
        // record, not from the event.
        EXPECT_EQ(event->waves[0]->voiceClass, IsMusic(name) ? 1 : 0) << name;
    }
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(SoundGameSounds, SelectWorldSwitchesTheCurrentWorldSlots) {
    WriteGameCatalogue();
    Bind();
    // The valid worlds are 0 to 9. 10 lies just past the end, 12 further out and -1 below the
    // start, and all three select the sounds of world 0.
    const struct {
        int32_t world;
        int selected;
    } cases[] = {{3, 3}, {9, 9}, {0, 0}, {12, 0}, {10, 0}, {-1, 0}};
    for (const auto& c : cases) {
        g_gameSounds.SelectWorld(c.world);
        EXPECT_STREQ(g_gameSounds.walkStep1->name.c_str(),
                     Upper(WithWorld("PimboWalkW%dStep1", c.selected)).c_str());
        EXPECT_STREQ(g_gameSounds.walkStep2->name.c_str(),
                     Upper(WithWorld("PimboWalkW%dStep2", c.selected)).c_str());
        EXPECT_STREQ(g_gameSounds.enemyDropToHole->name.c_str(),
                     Upper(WithWorld("EnemyW%dDropToHole", c.selected)).c_str());
        EXPECT_STREQ(g_gameSounds.enemyKill->name.c_str(),
                     Upper(WithWorld("EnemyW%dKill", c.selected)).c_str());
        EXPECT_STREQ(g_gameSounds.enemyBaseball->name.c_str(),
                     Upper(WithWorld("EnemyW%dBaseball", c.selected)).c_str());
    }
}

// A missing event costs one log line at binding time and nothing later: playing it reports
// success, takes no voice and logs nothing.
TEST_F(SoundGameSounds, UnknownEventLogsOnceAtStartAndStaysSilent) {
    WriteGameCatalogue({"Thunder"});
    Bind();
    EXPECT_EQ(LogCount(" 3 CSoundEventMgr::Find not found: Thunder"), 1);
    // One line is the start of the log, the other the missing "Thunder"; the other 111 names were
    // found.
    EXPECT_EQ(LogLines().size(), 2u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g_gameSounds.PlayCentred(g_gameSounds.thunder));
    EXPECT_EQ(BusyVoices(), 0);
    EXPECT_EQ(LogLines().size(), 2u) << "playing it logs nothing";
    // A bound event played on the same device does take a voice, so the silence before comes from
    // the missing event and not from the device.
    EXPECT_TRUE(g_gameSounds.PlayCentred(g_gameSounds.menuClick));
    EXPECT_EQ(BusyVoices(), 1);
}

TEST_F(SoundGameSounds, SoundSwitchOffSilencesEffectsButNotMusic) {
    WriteGameCatalogue();
    Bind();
    const uint8_t music = 1, sound = 0;
    // The switches are passed by address, first music, then sound. Both variables have to live as
    // long as the sounds are in use.
    g_gameSounds.ConnectSwitches(&music, &sound);
    // A switched-off effect still answers true: being silenced does not count as a failure. The
    // started count of 0 shows that the play never began.
    EXPECT_TRUE(g_gameSounds.PlayAt(g_gameSounds.bombBlast, 100, 100));
    EXPECT_TRUE(g_gameSounds.PlayCentred(g_gameSounds.menuClick));
    EXPECT_EQ(g_gameSounds.bombBlast->started, 0);
    EXPECT_EQ(BusyVoices(), 0);
    g_gameSounds.StartMenuMusic();
    EXPECT_EQ(g_gameSounds.menuMusic->started, 1);
    ASSERT_EQ(BusyVoices(), 1);
    EXPECT_TRUE(IsPlaying(g_gameSounds.menuMusic->waves[0]->source));
}

// All three ways of starting music are tried with the music switch off, and effects must still
// sound afterwards.
TEST_F(SoundGameSounds, MusicSwitchOffStartsNoMusic) {
    WriteGameCatalogue();
    Bind();
    const uint8_t music = 0, sound = 1;
    g_gameSounds.ConnectSwitches(&music, &sound);
    g_gameSounds.StartMenuMusic();
    g_gameSounds.BackToMenuMusic();
    // StartWorldMusic does two jobs: it selects the world's effect sounds and starts its music.
    // Only the second depends on the switch, so walkStep1 moves to world 2 although nothing plays.
    g_gameSounds.StartWorldMusic(2);
    EXPECT_EQ(BusyVoices(), 0);
    EXPECT_EQ(g_gameSounds.menuMusic->started, 0);
    EXPECT_STREQ(g_gameSounds.walkStep1->name.c_str(), "PIMBOWALKW2STEP1")
        << "the sound set is still selected";
    EXPECT_TRUE(g_gameSounds.PlayCentred(g_gameSounds.menuClick));
    EXPECT_EQ(BusyVoices(), 1);
}

// World 12 has no events of its own. Effects fall back to world 0, but the music does not:
// "World0Music" must stay silent too.
TEST_F(SoundGameSounds, LevelOfWorldTwelvePlaysWorldZeroEventsAndNoMusic) {
    WriteGameCatalogue();
    Bind();
    g_gameSounds.StartMenuMusic();
    SWave* menu = g_gameSounds.menuMusic->waves[0];
    EXPECT_TRUE(IsPlaying(menu->source));
    // What the level loader does.
    g_gameSounds.StopAllMusic();
    g_gameSounds.StartWorldMusic(12);
    EXPECT_FALSE(IsPlaying(menu->source));
    EXPECT_EQ(g_gameSounds.menuMusic->started, 0);
    for (CSoundEvent* music : g_gameSounds.worldMusic) EXPECT_EQ(music->started, 0);
    // The pointers are compared here, so the current slot has to be the very event of world 0 and
    // not one that merely has the same name.
    EXPECT_EQ(g_gameSounds.walkStep1, g_gameSounds.walkStep1ByWorld[0]);
    EXPECT_EQ(g_gameSounds.enemyKill, g_gameSounds.enemyKillByWorld[0]);
    for (const SVoice& voice : g_soundDevice.voices) EXPECT_FALSE(IsPlaying(voice.source));
}

TEST_F(SoundGameSounds, MusicFollowsTheGameFromMenuToLevelAndBack) {
    WriteGameCatalogue();
    Bind();
    g_gameSounds.StartMenuMusic();
    // The source number is copied because the wave's own field may change with the next play, and
    // the old voice is still checked after that.
    const uint32_t menuVoice = g_gameSounds.menuMusic->waves[0]->source;
    g_gameSounds.StopAllMusic();
    g_gameSounds.StartWorldMusic(4);
    EXPECT_EQ(g_gameSounds.worldMusic[4]->started, 1);
    const uint32_t worldVoice = g_gameSounds.worldMusic[4]->waves[0]->source;
    EXPECT_TRUE(IsPlaying(worldVoice));
    // The world music plays while the menu's old voice is quiet, so the two numbers cannot be the
    // same source.
    EXPECT_FALSE(IsPlaying(menuVoice));

    // Coming from a level, this one call stops the world music and starts the menu music. Called
    // again while the menu music plays, it changes nothing: same source, same number of busy
    // voices.
    g_gameSounds.BackToMenuMusic();
    EXPECT_FALSE(IsPlaying(worldVoice));
    EXPECT_EQ(g_gameSounds.worldMusic[4]->started, 0);
    EXPECT_EQ(g_gameSounds.menuMusic->started, 1);
    const uint32_t menuAgain = g_gameSounds.menuMusic->waves[0]->source;
    EXPECT_TRUE(IsPlaying(menuAgain));
    const int busy = BusyVoices();
    g_gameSounds.BackToMenuMusic(); // Escape in the menu: the music plays on
    EXPECT_EQ(BusyVoices(), busy);
    EXPECT_EQ(g_gameSounds.menuMusic->waves[0]->source, menuAgain);

    // Not const, unlike the sound switch, because the test flips it after connecting it.
    uint8_t music = 0;
    const uint8_t sound = 1;
    g_gameSounds.ConnectSwitches(&music, &sound);
    g_gameSounds.MusicSwitched();
    EXPECT_FALSE(IsPlaying(menuAgain));
    EXPECT_EQ(g_gameSounds.menuMusic->started, 0);
    // The new value is seen without a second ConnectSwitches, since the switch is read through its
    // address. MusicSwitched then acts on it and brings the menu music back.
    music = 1;
    g_gameSounds.MusicSwitched();
    EXPECT_EQ(g_gameSounds.menuMusic->started, 1);
    EXPECT_TRUE(IsPlaying(g_gameSounds.menuMusic->waves[0]->source));
}

TEST_F(SoundGameSounds, EachWaveIsDrawnAboutEquallyOften) {
    WriteSineWav("Sounds/one.wav", 200);
    WriteSineWav("Sounds/two.wav", 200, 550);
    WriteSineWav("Sounds/three.wav", 200, 660);
    WriteSel({{"Three", {{"one.wav"}, {"two.wav"}, {"three.wav"}}}});
    Bind();
    CSoundEvent* three = &g_soundEventMgr.Find("Three");
    // A fixed seed makes the 3000 draws the same on every run, so the limits below cannot fail by
    // chance now and then.
    SeedRandom(2024);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const int played = PlayedWave(three);
        // The result is used as an index into counts, so -1 or a filler slot has to stop the test
        // before the increment.
        ASSERT_GE(played, 0);
        ASSERT_LT(played, 3);
        ++counts[played];
    }
    // An even draw gives about 1000 plays for each wave with a standard deviation near 26, so 850
    // to 1150 leaves more than five deviations on either side.
    for (int count : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST_F(SoundGameSounds, RareTopDrawPlaysTheLastOfSixteenWavesAndSilenceForFewer) {
    std::vector<SSelWave> sixteen, three;
    // Sixteen separate files give sixteen separate wave records, which PlayedWave needs to tell
    // them apart. The first three also make up the shorter event.
    for (int i = 0; i < 16; ++i) {
        const std::string file = "w" + std::to_string(i) + ".wav";
        WriteSineWav("Sounds/" + file, 200, 200 + 20 * i);
        sixteen.push_back({file});
        if (i < 3) three.push_back({file});
    }
    WriteSel({{"Sixteen", sixteen}, {"Three", three}});
    Bind();
    uint32_t seed = 0;
    // Looks for a seed whose first number is 32767, the top draw, instead of relying on a fixed
    // seed that would depend on the generator's formula.
    for (;; ++seed) {
        SeedRandom(seed);
        if (Random() == 32767) break;
    }
    CSoundEvent* full = &g_soundEventMgr.Find("Sixteen");
    ASSERT_EQ(full->waveCount, 16);
    // The search has already used up the top number, so the generator is seeded again to make it
    // the next draw. The same is done before the second event is played.
    SeedRandom(seed);
    EXPECT_EQ(PlayedWave(full), 15);

    CSoundEvent* few = &g_soundEventMgr.Find("Three");
    SeedRandom(seed);
    // With three waves the top draw goes to index 3, one past the last wave at index 2. With
    // sixteen waves there is no slot behind index 15, so the last wave plays.
    EXPECT_EQ(PlayedWave(few), -1) << "the filler wave after the last is silent";
    // The play counts as started although nothing is heard, and the one busy voice still belongs
    // to "Sixteen".
    EXPECT_EQ(few->started, 1);
    EXPECT_EQ(BusyVoices(), 1);
}
