// The sound-event catalogue read from "Sounds\main.sel".
#include "sound/SoundEventMgr.h"

#include "unit/SoundFixtures.h"

using namespace soundtest;

// Writes catalogues, loads them and checks which events and waves come out, by address, name and
// log line. SetUp adds an open device and four short WAV files to the emptied state left by
// SoundTest. Loading works through groups, events and wave slots, each with its own switch, and
// passes over what is switched off. Kept events fill the table from entry 1, because entry 0 is
// the default event, which Find also returns for an unknown name. The waves belong to g_waveMgr,
// so events can share them.
class SoundEventMgr : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        OpenRecordingDevice();
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
            WriteSineWav(std::string("Sounds/") + name, 200);
    }
};

TEST_F(SoundEventMgr, LoadsSwitchedOnEventsWithTheirSwitchedOnWaves) {
    WriteSel({
        {"PimboMattock", {{"a.wav"}, {"b.wav", false}, {"C.WAV"}}, 1.5f, 0.25f},
        {"Switched off", {{"d.wav"}}, 1.0f, 1.0f, false},
        {"NoWaves", {{"d.wav", false}}},
    });
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    // The default event, PimboMattock and NoWaves; the event switched off leaves no gap in the
    // table.
    EXPECT_EQ(g_soundEventMgr.count, 3);
    const CSoundEvent& none = g_soundEventMgr.events[0];
    EXPECT_EQ(none.waveCount, 1);
    EXPECT_EQ(none.waves[0], &g_waveMgr.records[0]);

    // Find ignores case, and the checks below show wave names held in capitals.
    CSoundEvent& mattock = g_soundEventMgr.Find("pimbomattock");
    EXPECT_EQ(&mattock, &g_soundEventMgr.events[1]);
    ASSERT_EQ(mattock.waveCount, 2) << "a wave slot switched off is skipped";
    EXPECT_STREQ(mattock.waves[0]->name.c_str(), "A.WAV");
    EXPECT_STREQ(mattock.waves[1]->name.c_str(), "C.WAV");
    // Unused slots point to one shared silent wave rather than to null, so following a slot past
    // waveCount still reaches a valid SWave.
    for (int s = 2; s < CSoundEvent::kWaveSlots; ++s)
        EXPECT_EQ(mattock.waves[s], &g_fillerWave) << s;
    EXPECT_EQ(g_fillerWave.silent, 1);
    EXPECT_EQ(mattock.waves[0]->pitch, 1.5f);
    EXPECT_EQ(mattock.waves[0]->gain, 0.25f);

    CSoundEvent& noWaves = g_soundEventMgr.Find("NOWAVES");
    EXPECT_EQ(&noWaves, &g_soundEventMgr.events[2]) << "an event with no wave still exists";
    EXPECT_EQ(noWaves.waveCount, 0);
    EXPECT_EQ(LogLinesContaining("Find not found"), 0);
    // Loading a wave logs its file name in quotes, so a name absent from the log was not loaded.
    EXPECT_EQ(LogLinesContaining("'b.wav'") + LogLinesContaining("'d.wav'"), 0)
        << "waves switched off are not loaded";
}

TEST_F(SoundEventMgr, GroupSwitchedOffContributesNothing) {
    // Both groups still take up their full room in the file, 256 events of 16 slots each, and the
    // reader must get past all of it to find Shown.
    SSelGroup off{{{"Hidden", {{"d.wav"}}}}, false};
    SSelGroup skipped{{}, true};
    SSelGroup on{{{"Shown", {{"a.wav"}}}}};
    WriteSel("Sounds/main.sel", {off, skipped, on});
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    EXPECT_EQ(g_soundEventMgr.count, 2);
    EXPECT_EQ(&g_soundEventMgr.Find("Hidden"), &g_soundEventMgr.events[0]);
    EXPECT_EQ(LogCount(" 3 CSoundEventMgr::Find not found: Hidden"), 1);
    CSoundEvent& shown = g_soundEventMgr.Find("Shown");
    EXPECT_EQ(&shown, &g_soundEventMgr.events[1]) << "the groups before it were read whole";
    EXPECT_EQ(shown.waveCount, 1);
    EXPECT_EQ(LogLinesContaining("'d.wav'"), 0);
}

TEST_F(SoundEventMgr, FileSharedByTwoEventsLoadsOnceWithTheSecondSettings) {
    // Pitch and gain are stored in the shared SWave, not in the event. Once Second is read, First
    // also plays b.wav at 2.0 and 0.5 instead of its own 0.5 and 0.75.
    WriteSel({{"First", {{"b.wav"}}, 0.5f, 0.75f}, {"Second", {{"B.wav"}, {"a.wav"}}, 2.0f, 0.5f}});
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    SWave* first = g_soundEventMgr.Find("First").waves[0];
    SWave* second = g_soundEventMgr.Find("Second").waves[0];
    EXPECT_EQ(first, second);
    EXPECT_EQ(LogLinesContaining("Sound("), 2) << "b.wav and a.wav, once each";
    EXPECT_EQ(first->pitch, 2.0f);
    EXPECT_EQ(first->gain, 0.5f);
}

TEST_F(SoundEventMgr, MissingCatalogueLeavesOnlyAnEmptyDefaultEvent) {
    EXPECT_FALSE(g_soundEventMgr.Load("Sounds\\absent.sel"));
    EXPECT_EQ(LogCount("10 Cannot load Sounds\\absent.sel"), 1);
    // Not even the default event is counted, yet Find still returns entry 0, so a caller gets a
    // usable event with no waves.
    EXPECT_EQ(g_soundEventMgr.count, 0);
    CSoundEvent& found = g_soundEventMgr.Find("MenuClick");
    EXPECT_EQ(&found, &g_soundEventMgr.events[0]);
    EXPECT_EQ(found.waveCount, 0);
    EXPECT_EQ(LogCount(" 3 CSoundEventMgr::Find not found: MenuClick"), 1);
}

TEST_F(SoundEventMgr, NameWithPercentSignsIsLoggedAsItStands) {
    WriteSel({{"Known", {{"a.wav"}}}});
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    // Used as a printf format, this name would make the logger fetch arguments that were not
    // passed, and %n would write through one of them.
    EXPECT_EQ(&g_soundEventMgr.Find("%s%n%d"), &g_soundEventMgr.events[0]);
    EXPECT_EQ(LogCount(" 3 CSoundEventMgr::Find not found: %s%n%d"), 1);
}

TEST_F(SoundEventMgr, LoadingStopsAddingEventsWhenTheTableIsFull) {
    // 1,100 events switched on, over five groups: 1,023 fit after the default.
    std::vector<SSelGroup> groups(5);
    // Dividing by 256 fills four groups and puts 76 events in the fifth. E1022 lands in entry
    // 1023, the last one, and alone has a.wav switched on; from E1023 on, d.wav is on, so its name
    // in the log would betray a dropped event.
    for (int i = 0; i < 1100; ++i)
        groups[i / 256].events.push_back(
            {"E" + std::to_string(i),
             {{i == 1022 ? "a.wav" : "", i == 1022}, {"d.wav", i >= 1023}}});
    WriteSel("Sounds/main.sel", groups);
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    EXPECT_EQ(g_soundEventMgr.count, CSoundEventMgr::kSize);
    // One line for the whole load, although 77 events are dropped.
    EXPECT_EQ(LogCount("22 CSoundEventMgr::Load out of range"), 1);
    EXPECT_STREQ(g_soundEventMgr.events[1023].name.c_str(), "E1022");
    EXPECT_EQ(g_soundEventMgr.events[1023].waveCount, 1);
    EXPECT_EQ(LogLinesContaining("'d.wav'"), 0) << "the waves of dropped events are not loaded";
    EXPECT_EQ(&g_soundEventMgr.Find("E1023"), &g_soundEventMgr.events[0]);
}

TEST_F(SoundEventMgr, CutShortFileKeepsWhatItReadAndSaysSo) {
    WriteSel({{"Early", {{"a.wav"}}}, {"Late", {{"c.wav"}}}});
    const std::string whole = ReadFile("Sounds/main.sel");
    // The cut falls after Early's first wave slot and before Late, whose record follows all of
    // Early's sixteen slots.
    WriteFile("Sounds/main.sel", whole.substr(0, 90));
    // Unlike a missing file, a cut one still answers true; the log line is what tells them apart
    // from a whole one.
    ASSERT_TRUE(g_soundEventMgr.Load("Sounds\\main.sel"));
    EXPECT_EQ(LogCount(" 3 CSoundEventMgr::Load Sounds\\main.sel is cut short"), 1);
    EXPECT_EQ(g_soundEventMgr.Find("Early").waveCount, 1);
    EXPECT_EQ(&g_soundEventMgr.Find("Late"), &g_soundEventMgr.events[0]);
}
